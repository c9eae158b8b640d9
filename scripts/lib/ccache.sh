# Shared by scripts/test, scripts/run, scripts/bench and scripts/build-cost: ccache set up so that
# another clone of the repository, in another folder of this machine, reuses the results of this
# one's builds (the cache stays where ccache keeps it by default, ~/.cache/ccache). For that, no
# compile line names the clone's folder except in the paths ccache rewrites (CMakeLists.txt).

# kalmeo_ccache ROOT: the environment that ccache reads, for builds of the clone at ROOT.
kalmeo_ccache() {
  # Paths inside the clone are hashed relative to the folder the compiler runs in.
  export CCACHE_BASEDIR=$1
  # Nor is that folder hashed: the debug information names the source tree "." instead.
  export CCACHE_NOHASHDIR=1
  # The precompiled headers want pch_defines and time_macros; every file of a fresh clone is newer
  # than ccache would otherwise trust.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
}
