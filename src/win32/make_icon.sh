#!/usr/bin/env bash
# Draws the program's icon (as the Qt window draws it at run time) into winkvor.ico: a panel
# with a "K" over two columns of three buttons, the menu's look in small, at 16, 32 and 48 px.
#   src/win32/make_icon.sh     (needs ImageMagick's convert)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
for size in 16 32 48; do
    u=$(awk -v s="$size" 'BEGIN { print s / 16 }')
    draw=(-fill 'rgb(192,220,192)' -stroke 'rgb(64,64,64)' -strokewidth 1
        -draw "rectangle 0,0 $((size - 1)),$((size - 1))" -fill 'rgb(224,224,224)')
    for row in 0 1 2; do
        for col in 0 1; do
            draw+=(-draw "$(awk -v u="$u" -v r="$row" -v c="$col" 'BEGIN {
                x = u * (2 + c * 6); y = u * (6.5 + r * 3)
                printf "rectangle %d,%d %d,%d", x, y, x + u * 5 - 1, y + u * 2 - 1 }')")
        done
    done
    point=$(awk -v u="$u" 'BEGIN { p = int(u * 5.5); print (p < 6 ? 6 : p) }')
    convert -size "${size}x${size}" xc:none "${draw[@]}" -stroke none -fill 'rgb(0,96,0)' \
        -font DejaVu-Sans-Bold -pointsize "$point" -gravity north \
        -annotate "+0+$(awk -v u="$u" 'BEGIN { print int(u * 0.3) }')" K "$tmp/$size.png"
done
convert "$tmp/16.png" "$tmp/32.png" "$tmp/48.png" "$here/winkvor.ico"
ls -l "$here/winkvor.ico"
