# shellcheck shell=bash
# Fetches Debian's source packages for the scripts that build third-party libraries from them
# (sourced, not run). Packages come through a private apt configuration that reads the system's own
# archive as deb-src, which leaves the system's sources and package lists untouched.
#   debian_source_setup DIR   apt state under DIR/apt, unpacked packages under DIR/src/NAME
#   fetch NAME                unpacks NAME (once) and prints its directory; build out of tree, the
#                             directory is shared by every script that fetches NAME
#   fetch_version NAME        prints the version fetch takes, without epoch (e.g. 1.2.13.dfsg-1)

debian_source_setup() {
  debian_apt_dir="$1/apt"
  debian_src_dir="$1/src"
  debian_apt_opts=(-o "Dir::Etc::SourceList=$debian_apt_dir/sources.list"
                   -o "Dir::Etc::SourceParts=$debian_apt_dir/sources.list.d"
                   -o "Dir::State::Lists=$debian_apt_dir/lists" -o "Dir::Cache=$debian_apt_dir/cache"
                   -o "APT::Sandbox::User=root")
  mkdir -p "$debian_apt_dir/sources.list.d" "$debian_apt_dir/lists/partial" \
           "$debian_apt_dir/cache/archives/partial" "$debian_src_dir"
  # The archive the system installs from, as source entries: one-line and deb822 lists alike.
  local list
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list 2>/dev/null >"$debian_apt_dir/sources.list" || true
  for list in /etc/apt/sources.list.d/*.sources; do
    [[ -e "$list" ]] && sed 's/^Types:.*$/Types: deb-src/' "$list" >"$debian_apt_dir/sources.list.d/${list##*/}"
  done
  for list in /etc/apt/sources.list.d/*.list; do
    [[ -e "$list" ]] && sed -n 's/^deb /deb-src /p' "$list" >>"$debian_apt_dir/sources.list"
  done
  return 0
}

# The newest version the archive really serves is taken, since an index may list a version whose
# files are not there. Unpacking goes to a scratch folder first, so an interrupted download never
# passes for a fetched package.
fetch() {
  local name=$1 dest="$debian_src_dir/$1" version
  if [[ ! -d "$dest" ]]; then
    compgen -G "$debian_apt_dir/lists/*Sources*" >/dev/null || apt-get "${debian_apt_opts[@]}" update -qq
    local scratch="$dest.partial.$$"
    rm -rf "$scratch" && mkdir -p "$scratch"
    for version in $(apt-cache "${debian_apt_opts[@]}" showsrc "$name" | sed -n 's/^Version: //p' | sort -rVu); do
      (cd "$scratch" && apt-get "${debian_apt_opts[@]}" source -qq "$name=$version" >/dev/null 2>&1) && break
      echo "$name $version is not served; trying an older one" >&2
      rm -rf "${scratch:?}"/*
    done
    compgen -G "$scratch/*.dsc" >/dev/null || { rm -rf "$scratch"; echo "cannot fetch the source package $name" >&2; exit 1; }
    mv -T "$scratch" "$dest" 2>/dev/null || rm -rf "$scratch"   # another run may have won the race
  fi
  find "$dest" -mindepth 1 -maxdepth 1 -type d | head -n1
}

fetch_version() {
  local dsc
  fetch "$1" >/dev/null
  dsc=$(find "$debian_src_dir/$1" -maxdepth 1 -name "$1_*.dsc" | head -n1)
  dsc=${dsc##*/}
  dsc=${dsc#"$1"_}
  echo "${dsc%.dsc}"
}
