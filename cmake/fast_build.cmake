# The fast build (KALMEO_FAST_BUILD, on by default): precompiled headers and unity builds.
#
# Precompiled headers: one per kind of target, built once by a target of its own and reused by
# every target of that kind (REUSE_FROM), so they must share its compile definitions:
#   core  Qt Core and the standard library: the core libraries, which must not see a widget;
#   ui    core + Qt Gui, Widgets and PrintSupport: the ui libraries;
#   test  ui + GoogleTest and Qt Test: the test support, the test programs and the benchmarks.
# Only outside headers go in them: our own change too often, and every change would rebuild all.
#
# Unity builds: the sources of a target compiled KALMEO_UNITY_BATCH at a time, one translation
# unit per batch. Names at namespace scope (also in anonymous namespaces, and static functions) must
# therefore be unique within a target: give a new helper a name of its own rather than leave its
# source out. The sources left out (SKIP_UNITY_BUILD_INCLUSION, set where their target is made):
#   tests/testkit/test_main.cpp     the test programs' main(), which the benchmarks, having their
#                                   own, must not get with the support code beside it;
#   generated/source_rpt_dir.cpp    names the clone's folder: on its own, only it is compiled anew
#                                   in another clone.

set(KALMEO_UNITY_BATCH 8 CACHE STRING "Sources per translation unit of the unity build")

set(KALMEO_PCH_CORE
  <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
  <QMap> <QRegularExpression> <QString> <QStringList> <QVariant>
  <algorithm> <array> <cmath> <functional> <limits> <map> <memory> <optional> <stdexcept> <string>
  <utility> <vector>)
set(KALMEO_PCH_UI ${KALMEO_PCH_CORE}
  <QApplication> <QCheckBox> <QComboBox> <QDateEdit> <QDialog> <QFormLayout> <QFrame> <QGridLayout>
  <QGroupBox> <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMdiSubWindow> <QPainter>
  <QPrinter> <QProgressBar> <QPushButton> <QRadioButton> <QTableView> <QVBoxLayout> <QWidget>)
set(KALMEO_PCH_TEST ${KALMEO_PCH_UI}
  <gtest/gtest.h> <QProcess> <QTemporaryDir> <QTest>)

# kalmeo_pch_host(KIND LIBRARIES...): the target that builds the precompiled header of a kind. It
# links what the targets of that kind link, for the same definitions; its one source is empty.
function(kalmeo_pch_host kind)
  if(NOT KALMEO_FAST_BUILD)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/pch/kalmeo_pch.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Only here for the targets that build the precompiled headers.\n")
  endif()
  string(TOUPPER ${kind} upper)
  add_library(kalmeo_pch_${kind} OBJECT ${source})
  target_link_libraries(kalmeo_pch_${kind} PRIVATE ${ARGN})
  target_precompile_headers(kalmeo_pch_${kind} PRIVATE ${KALMEO_PCH_${upper}})
endfunction()

# kalmeo_fast_build(TARGET KIND): the target reuses the precompiled header of its kind
# and is built as a unity build.
function(kalmeo_fast_build target kind)
  if(NOT KALMEO_FAST_BUILD)
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM kalmeo_pch_${kind})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KALMEO_UNITY_BATCH})
  if(kind STREQUAL "test" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A test's fixture sits in an anonymous namespace and TEST_F derives from it at global scope;
    # GCC warns of that for every source but the unit's first, which a unity batch makes of them all.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
