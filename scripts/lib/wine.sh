# Private Wine prefixes below build/wine; sourced after common.sh.

export WINEDEBUG=${WINEDEBUG:--all}
# Wine would put its own help engine in the place of the tests' stand-in.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=;hhctrl.ocx=n,b"
export WINEARCH=win64
export LC_ALL=C.UTF-8

template=$root/build/wine/template

# Creates the prefix that all others are cloned from, unless this version of Wine and of this file has done so already.
make_template() {
    command -v wine >/dev/null || die "Wine is missing; scripts/test and scripts/run install it."
    mkdir -p "$root/build/wine"
    (
        flock 9
        version="$(WINEPREFIX=$template wine --version) $(cksum <"${BASH_SOURCE[0]}")"
        [[ -f $template/version && $(<"$template/version") == "$version" ]] && exit

        rm -rf "$template"
        mkdir -p "$template/home"
        export WINEPREFIX=$template HOME=$template/home TMPDIR=$template/home
        unset DISPLAY XDG_RUNTIME_DIR
        { wineboot --init && wineserver --wait; } >"$template.log" 2>&1 9>&- ||
            die "Wine could not create its prefix; build/wine/template.log says why."
        # Debian's Wine does not find its own fonts, and would lay out dialogs in whichever others the machine has.
        # Its Wingdings lacks most of the symbols that the box view needs, so the view is better off without it.
        cp /usr/share/wine/fonts/* "$template/drive_c/windows/Fonts"
        rm "$template/drive_c/windows/Fonts/wingding.ttf"
        # Wine links the user's folders to HOME; a private prefix has its own.
        find "$template/drive_c/users" -type l -exec rm {} \; -exec mkdir {} \;
        rm -rf "$template/home" "$template/wineserver"
        echo "$version" >"$template/version"
    ) 9>"$template.lock"
}

# use_new_prefix FOLDER: clones the template into the empty FOLDER and points Wine at it.
# Wine's own modules, nearly all of the 700 MB, are hard links; the files that are written in place are copies.
use_new_prefix() {
    cp -al "$template/." "$1"
    (cd "$template" && cp --remove-destination --parents ./*.reg drive_c/windows/*.ini "$1")
    use_prefix "$1"
}

use_prefix() {
    export WINEPREFIX=$1 TMPDIR=$1
    unset XDG_RUNTIME_DIR
}

stop_wine() {
    wineserver --kill 2>/dev/null || true
    wineserver --wait
}

# windows_path FILE: the absolute FILE as programs under Wine name it.
windows_path() {
    echo "Z:${1//\//\\}"
}
