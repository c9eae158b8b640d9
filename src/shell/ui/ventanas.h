#pragma once
// The windows of the program areas that are built, registered with the main window's registry;
// every other known window still opens as its placeholder.

namespace kalmeo::shell {

class WindowRegistry;

void registerProgramWindows(WindowRegistry& registry);

}  // namespace kalmeo::shell
