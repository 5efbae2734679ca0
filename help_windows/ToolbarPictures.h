#pragma once

#include <QList>
#include <QPixmap>

// The six 24 x 24 pictures of the browser's toolbar, in button order: arrow left,
// arrow right, red disc with a white cross, page with a green circular arrow,
// house, globe with a magnifying glass. Drawn in the 20 system colours; light
// grey (192, 192, 192) is the mask colour and comes out transparent.
QList<QPixmap> ToolbarPictures();
