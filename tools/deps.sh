#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# As root it runs apt-get itself; otherwise it prints the one line to run and fails.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev clang-format
  nlohmann-json3-dev zlib1g-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-multimedia-dev libgl-dev
  fonts-dejavu-core python3-fonttools xvfb xauth locales
)
# A locale with a decimal comma, for the tests that numbers never follow the user's locale.
LOCALE=de_DE.UTF-8

has_locale() { locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; }

make_locale() {
  if ! grep -q "^${LOCALE} UTF-8" /etc/locale.gen 2>/dev/null; then
    echo "${LOCALE} UTF-8" >>/etc/locale.gen
  fi
  echo "Generating the ${LOCALE} locale"
  localedef -i de_DE -c -f UTF-8 -A /usr/share/locale/locale.alias "${LOCALE}"
}

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ] && has_locale; then exit 0; fi

if [ "$(id -u)" -eq 0 ]; then
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
  has_locale || make_locale
elif [ ${#missing[@]} -gt 0 ]; then
  echo "Missing packages. Run this once, then try again:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
else
  # Only some tests need it; they are skipped without it.
  echo "No ${LOCALE} locale: the decimal-comma tests will be skipped. To generate it once:"
  echo "  sudo localedef -i de_DE -c -f UTF-8 ${LOCALE}"
fi
