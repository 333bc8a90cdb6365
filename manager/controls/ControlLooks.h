#pragma once
// The looks the client's dialogs give their group boxes and image buttons.

#include <QString>
#include <string>

class CXPGroupBox;
class QPushButton;

// Frame style, title background RGB(41, 100, 190), client background
// RGB(214, 223, 247), white bold caption.
void ApplyGroupBoxStyle(CXPGroupBox& group);

// The button's images come from a strip of size x size images (magenta
// RGB(255, 0, 255) is transparent): the one at `normal` as its image, the one
// at `hot` while the mouse is over it. Flat or raised; the text becomes its
// caption and its tooltip; hand cursor.
void SetButtonImage(QPushButton& button, const QString& strip, int hot, int normal, const std::string& text, bool flat,
                    int size);
// The same with the caption and the tooltip from the string table; an id of
// 0 leaves that one alone.
void SetButtonImageRes(QPushButton& button, const QString& strip, int hot, int normal, int captionId, int tooltipId,
                       bool flat, int size);
