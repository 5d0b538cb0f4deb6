# The files that the picture generator draws, in the folder it is given.
set(PERI_PICTURE_NAMES
    level1.bmp level2.bmp level3.bmp level4.bmp level5.bmp
    glyph-next.bmp glyph-close.bmp mainicon.ico
)
