# Shared by run.sh and test.sh: install what is missing, configure and build.
# shellcheck shell=bash

QUADRELO_PACKAGES=(
  qt6-base-dev qt6-svg-dev libqt6sql6-sqlite libsqlite3-dev qt6-translations-l10n libxlsxwriter-dev
  libgtest-dev libbenchmark-dev cmake ninja-build g++ pkg-config fonts-dejavu-core fonts-liberation2 xvfb xauth poppler-utils
  xdg-utils unzip desktop-file-utils appstream shared-mime-info clang-format clang-tidy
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
