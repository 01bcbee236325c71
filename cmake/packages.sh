# Sourced by ./play and ./check: installs the Debian packages in packages.txt that are missing.
korvex_install_packages() {
  local root list missing=()
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  mapfile -t list < <(grep -vE '^\s*(#|$)' "$root/packages.txt")
  if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    echo "This system has no apt. Install these packages (Debian 12 names) and run again:" >&2
    printf '  %s\n' "${list[@]}" >&2
    return 1
  fi
  local p
  for p in "${list[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
