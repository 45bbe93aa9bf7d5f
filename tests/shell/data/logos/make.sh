#!/bin/sh
# Regenerates the logo pictures of the logo-sequence tests (needs
# ImageMagick 6). Each has a plain border, whose top-left pixel fills the
# screen, around a block of another colour in its middle.
set -eu
cd "$(dirname "$0")"
convert -size 120x80 xc:'#2040A0' -fill '#F0C020' -draw 'rectangle 30,20 89,59' \
  -quality 95 -sampling-factor 1x1 -strip logo1.jpg
convert -size 60x30 xc:'#109030' -fill '#E02060' -draw 'rectangle 15,8 44,21' \
  -quality 95 -sampling-factor 1x1 -strip logo3.jpg
