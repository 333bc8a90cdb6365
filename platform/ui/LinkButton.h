#pragma once
// CLinkButton: a button drawn as an always-underlined link, with a hand
// cursor. Setup makes its text its tooltip and sizes it to its text.

#include <QPushButton>

class CLinkButton : public QPushButton {
  Q_OBJECT

 public:
  explicit CLinkButton(const QString& text = {}, QWidget* parent = nullptr);

  void Setup();
};
