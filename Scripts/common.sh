# Shared by ./dev and the scripts in this folder.

project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/linkdeck

# The command that runs a Windows program. Made absolute, since tests run in other folders.
WINE=${WINE:-wine}
[[ $WINE != */* ]] || WINE=$(realpath -s "$WINE")
export WINE

say() { echo "==> $*" >&2; }

fail() {
  echo "error: $*" >&2
  exit 1
}

as_root() { if ((EUID == 0)); then "$@"; else sudo "$@"; fi; }

install_packages() {
  local package missing=()
  command -v dpkg-query >/dev/null || fail "These scripts install their tools with apt and need Debian 12."
  for package; do
    dpkg-query -W -f '${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  say "Installing ${missing[*]}"
  as_root apt-get update -qq &&
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends "${missing[@]}" >/dev/null ||
    fail "Could not install ${missing[*]}."
}

# Every C++ file of the project, relative to its root.
list_sources() {
  (cd "$project" && find . -path ./build -prune -o \( -name '*.h' -o -name '*.cpp' \) -printf '%P\n' | sort)
}
