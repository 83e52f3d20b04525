# Shared by the scripts; sourced, never run.

set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

die() {
    echo "$*" >&2
    exit 1
}

# need PACKAGE...: installs those of the Debian packages that are missing.
need() {
    command -v dpkg-query >/dev/null || die "These scripts need Debian's package tools, and dpkg-query is missing."

    local package missing=()
    for package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=300)
    if ((EUID != 0)); then
        command -v sudo >/dev/null || die "Install ${missing[*]} as root: they are missing, and so is sudo."
        apt=(sudo "${apt[@]}")
    fi

    echo "Installing ${missing[*]}"
    mkdir -p "$root/build"
    # One unreachable package source is no reason to give up: the installation decides.
    { "${apt[@]}" update || true; "${apt[@]}" install -y --no-install-recommends "${missing[@]}"; } \
        >"$root/build/packages.log" 2>&1 || die "Could not install ${missing[*]}; build/packages.log says why."
}

need_compiler() {
    need cmake ninja-build g++-mingw-w64-x86-64-posix
}

need_wine() {
    need wine wine64 fonts-wine xvfb xauth iproute2
}

# The C++ files of the project, separated by zero bytes.
sources() {
    (cd "$root" && find bench src simulator tests tools -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
}
