/*
 * Builds a row of image buttons and turns each click into the panel's Message signal. The code is
 * kept on the button as a property, which is how Button finds it again; if two buttons share a
 * code, the first one found is returned.
 */
#include "manager/controls/ActionsPanel.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "manager/controls/ControlLooks.h"
#include "manager/controls/IconResources.h"

namespace {

constexpr int kImageSize = 24;

}  // namespace

CActionsPanel::CActionsPanel(QWidget* parent) : QWidget(parent), row_(new QHBoxLayout(this)) {
  row_->setContentsMargins(4, 4, 4, 4);
  row_->addStretch();
}

QPushButton* CActionsPanel::Button(int message) const {
  for (auto* button : findChildren<QPushButton*>())
    if (button->property("message").toInt() == message) return button;
  return nullptr;
}

void CActionsPanel::AddButton(const Action& action) {
  RegisterIconResources();
  auto* button = new QPushButton(this);
  button->setObjectName(action.name);
  button->setProperty("message", action.message);
  SetButtonImageRes(*button, QString(":/icons/") + action.icon, action.hotImage, action.normalImage, action.captionId,
                    action.tooltipId, false, kImageSize);
  const int message = action.message;
  connect(button, &QPushButton::clicked, this, [this, message] { emit Message(message); });
  // The stretch must stay last to keep the buttons together, so each goes in just before it: with
  // two buttons the count is 3 and the next lands at index 2.
  row_->insertWidget(row_->count() - 1, button);
}
