#!/bin/sh
# Regenerates the pictures in this folder and, beside each, the pixels
# ImageMagick reads back from it (NAME.rgba: 7 x 5 pixels, 4 bytes each,
# R G B A, top row first). Needs ImageMagick 6 (`convert`); the outputs are
# committed, so the tests themselves do not need it.
#
# Every picture is 7 x 5: an odd width makes each BMP row carry padding.
set -eu
cd "$(dirname "$0")"
rm -f ./*.bmp ./*.tga ./*.png ./*.jpg ./*.rgba

# No time stamps or comments, so that a rerun gives the same bytes.
IM="convert -define png:exclude-chunks=date,time"

# 35 different colours: red across, green down, blue in a repeating ramp.
$IM -size 7x5 xc: -channel R -fx 'i/6' -channel G -fx 'j/4' \
  -channel B -fx '((i+2*j)%5)/4' +channel -depth 8 -strip source.png
# The same with eight alpha levels from 0 to 255.
$IM source.png \( +clone -fx '((i*3+j*7)%8)/7' \) -compose CopyOpacity -composite \
  -depth 8 -strip source_alpha.png

expect() { # FILE [extra options for reading it back]
  f=$1
  shift
  $IM "$f" "$@" -depth 8 "rgba:${f%.*}.rgba"
}

# --- BMP: every depth the player reads, in the headers writers use, and
# run-length 8 bits (ImageMagick writes no 4-bit run-length files).
$IM source.png -type bilevel -strip BMP3:bmp1.bmp
$IM source.png -colors 16 -type palette -compress None -strip BMP3:bmp4.bmp
$IM source.png -type palette -compress None -strip BMP3:bmp8.bmp
$IM source.png -type palette -compress None -strip BMP2:bmp8_core_header.bmp
$IM source.png -type palette -compress RLE -strip BMP3:bmp8_rle.bmp
$IM source.png -type truecolor -define bmp:subtype=RGB555 -strip BMP:bmp16_555.bmp
$IM source.png -type truecolor -define bmp:subtype=RGB565 -strip BMP:bmp16_565.bmp
$IM source_alpha.png -define bmp:subtype=ARGB4444 -strip BMP:bmp16_argb4444.bmp
$IM source_alpha.png -define bmp:subtype=ARGB1555 -strip BMP:bmp16_argb1555.bmp
$IM source.png -type truecolor -strip BMP3:bmp24.bmp
$IM source.png -type truecolor -strip BMP2:bmp24_core_header.bmp
$IM source.png -type truecolor -strip BMP:bmp24_v5_header.bmp
$IM source_alpha.png -strip BMP:bmp32_bitfields.bmp
$IM source_alpha.png -define bmp3:alpha=true -strip BMP3:bmp32.bmp
for f in bmp*.bmp; do expect "$f"; done

# --- TGA: raw and run-length, 24 and 32 bits, both row orders.
$IM source.png -type truecolor -compress None TGA:tga24_bottom_up.tga
$IM source.png -type truecolor -compress None -orient TopLeft TGA:tga24_top_down.tga
$IM source.png -type truecolor -compress RLE TGA:tga24_rle_bottom_up.tga
$IM source_alpha.png -compress None TGA:tga32_bottom_up.tga
$IM source_alpha.png -compress RLE TGA:tga32_rle_bottom_up.tga
$IM source_alpha.png -compress RLE -orient TopLeft TGA:tga32_rle_top_down.tga
$IM source.png -type truecolor -compress None -set comment "image id field" \
  TGA:tga24_with_id.tga
# ImageMagick reads a TGA's rows as stored and keeps the row-order and
# mirror bits only as an orientation note; -auto-orient applies that note,
# giving the picture the file describes.
$IM source.png -type truecolor -compress None -orient TopRight TGA:tga24_mirrored_top_down.tga
$IM source_alpha.png -compress RLE -orient BottomRight TGA:tga32_rle_mirrored_bottom_up.tga
for f in tga*.tga; do expect "$f" -auto-orient; done

# --- PNG: grey with alpha, palettes (8 and 2 bits), 16 bits, interlaced.
$IM source_alpha.png -colorspace Gray -define png:color-type=4 -define png:bit-depth=8 \
  -strip PNG:png_grey_alpha.png
$IM source.png -colorspace Gray -define png:color-type=0 -strip PNG:png_grey.png
$IM source.png -strip PNG8:png_palette8.png
$IM source.png -colors 4 -define png:bit-depth=2 -strip PNG8:png_palette2.png
$IM source_alpha.png -depth 16 -strip PNG64:png_rgba16.png
$IM source.png -interlace PNG -strip PNG24:png_interlaced.png
for f in png_*.png; do expect "$f"; done
# A palette with a transparency chunk: the player shows palette PNGs opaque.
$IM source_alpha.png -channel A -threshold 50% +channel -strip PNG8:opaque_png_palette_trns.png
expect opaque_png_palette_trns.png -alpha off

# --- JPEG: progressive, full-resolution and subsampled chroma; grey.
$IM source.png -interlace JPEG -quality 95 -sampling-factor 1x1 -strip progressive.jpg
$IM source.png -interlace JPEG -quality 85 -sampling-factor 2x2 -strip progressive_420.jpg
$IM source.png -quality 90 -strip baseline.jpg
$IM source.png -colorspace Gray -quality 95 -strip baseline_grey.jpg
for f in *.jpg; do expect "$f"; done
