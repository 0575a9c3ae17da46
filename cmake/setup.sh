# Shared by ./play and ./check; sourced from the project's root.

# Installs whatever packages.txt lists and this machine lacks.
install_packages() {
  local wanted missing=() package as_root=()
  wanted=$(sed 's/#.*//' packages.txt)
  if ! command -v apt-get >/dev/null; then
    echo "No apt here. Velmora needs your system's counterparts of these Debian packages:" $wanted >&2
    return
  fi
  for package in $wanted; do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" --log-level=WARNING
  cmake --build "build/$preset" ${1:+--target "$@"}
}
