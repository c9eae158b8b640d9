#pragma once
// The first administrator of a new campus database: an account with every menu, whose password is
// drawn at random, stored hashed, and handed back once so that set-up can show it.

#include "platform/database.h"

#include <QString>

namespace kalmeo::admin {

// Creates the account when the login name is free and returns its password; returns empty text
// and changes nothing when the account already exists.
QString CreaAdministrador(platform::Connection& cn, const QString& login, const QString& fullName);

}  // namespace kalmeo::admin
