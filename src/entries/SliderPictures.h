#pragma once

#include <QList>
#include <QPixmap>

// The two pictures of the entry window's first page, drawn by the program itself.
QList<QPixmap> sliderPictures();
