# Sourced by the build scripts. compiler_cache: true when ccache is installed, after setting it up
# so that every clone of the repository shares its hits: paths are hashed relative to the clone,
# and the build folder's own path is left out.
compiler_cache() {
  command -v ccache >/dev/null || return 1
  export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
}
