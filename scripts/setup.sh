# Shared by run.sh and test.sh: install what is missing, configure and build.
# shellcheck shell=bash

QUADRELO_PACKAGES=(
  qt6-base-dev qt6-svg-dev libqt6sql6-sqlite libsqlite3-dev qt6-translations-l10n libxlsxwriter-dev
  libgtest-dev libbenchmark-dev cmake ninja-build g++ pkg-config fonts-dejavu-core fonts-liberation2 xvfb xauth poppler-utils
  xdg-utils unzip desktop-file-utils appstream shared-mime-info clang-format clang-tidy mdbtools-dev libx11-dev
)

quadrelo_install_packages() {
  local missing=()
  local p
  for p in "${QUADRELO_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# quadrelo_configure BUILD_DIR [cmake options...]: quick when nothing changed.
quadrelo_configure() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# quadrelo_fetch_fixtures BUILD_DIR: files from Debian packages the tests read but the repository
# does not keep. A genuine Jet 4 database: Monitor.mdb from mrtg-contrib's examples.
quadrelo_fetch_fixtures() {
  local dir=$1/fixtures
  [ -f "$dir/Monitor.mdb" ] && return 0
  local work
  work=$(mktemp -d)
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  # Package lists may be missing on a machine that had everything installed already.
  (cd "$work" && apt-get download mrtg-contrib >/dev/null 2>&1) ||
    { "${sudo[@]}" apt-get update -qq && (cd "$work" && apt-get download mrtg-contrib >/dev/null 2>&1); } ||
    { rm -rf "$work"; echo "Could not fetch mrtg-contrib for the Access test file" >&2; return 1; }
  dpkg-deb -x "$work"/mrtg-contrib_*.deb "$work/extracted"
  mkdir -p "$dir"
  cp "$work/extracted/usr/share/doc/mrtg-contrib/examples/contrib/monitor/Monitor.mdb" "$dir/"
  rm -rf "$work"
}
