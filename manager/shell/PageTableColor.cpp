/*
 * Lets the user pick text and back colours for odd and even list rows and previews them on a small
 * list. Every route to a new colour ends in ShowOnSample, which reads the four buttons and
 * repaints the sample: a pick arrives through the button's signal, while a load or a reset goes
 * through SetColors. The buttons are the only place the choice is held. Chosen reads them as they
 * are, and Colors adds the fallback for callers.
 */
#include "manager/shell/PageTableColor.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "manager/controls/ControlLooks.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/shell/DisplayOptions.h"
#include "ui/ColorButton.h"
#include "ui/Label.h"
#include "ui/TipButton.h"
#include "ui/XPGroupBox.h"

// The initializers run in the order the members are declared, so the buttons are already connected
// to ShowOnSample before sample_ exists. No colour may be set until the list is made, which is why
// SetColors comes late in the body.
CPageTableColor::CPageTableColor(QWidget* parent)
    : QWidget(parent),
      oddText_(NewColorButton("Text in odd  line", "oddText")),
      evenText_(NewColorButton("Text in even  line", "evenText")),
      oddBack_(NewColorButton("Back in odd  line", "oddBack")),
      evenBack_(NewColorButton("Back in even  line", "evenBack")),
      sample_(new CRecordListCtrl) {
  setObjectName("PageTableColor");
  auto* header = new CLabel(QString::fromStdString(LoadResString(str::kTableColorsSetup)));
  header->SetFontStyle(0x241);

  sample_->setObjectName("sample");
  sample_->m_bColorRows = true;
  sample_->InsertColumn(0, "Column1", Qt::AlignLeft, 160);
  sample_->InsertColumn(1, "Column2", Qt::AlignLeft, 160);
  // Fills five rows with fixed texts so that both odd and even colours are seen; row 1 reads
  // "Item11" and "Item12", row 5 "Item51" and "Item52".
  for (int row = 1; row <= 5; ++row) {
    const std::string prefix = "Item" + std::to_string(row);
    RowText2 texts;
    texts.texts = {prefix + "1", prefix + "2"};
    texts.itemData = static_cast<DWORD>(row);
    sample_->AddRow(texts);
  }
  sample_->SelectRow(0);
  sample_->setMinimumHeight(150);

  auto* reset = new CTipButton("Reset colors to default");
  reset->setObjectName("reset");
  connect(reset, &QPushButton::clicked, this, &CPageTableColor::OnReset);

  auto* colors = new CXPGroupBox("Colors");
  ApplyGroupBoxStyle(*colors);
  auto* grid = new QGridLayout(colors);
  grid->setContentsMargins(10, 22, 10, 10);
  grid->addWidget(oddText_, 0, 0, Qt::AlignLeft);
  grid->addWidget(oddBack_, 0, 1, Qt::AlignLeft);
  grid->addWidget(evenText_, 1, 0, Qt::AlignLeft);
  grid->addWidget(evenBack_, 1, 1, Qt::AlignLeft);
  grid->addWidget(sample_, 2, 0, 1, 2);
  grid->addWidget(reset, 3, 0, 1, 2, Qt::AlignLeft);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addWidget(colors);
  layout->addStretch();
  // Starts from the colours in the options and paints the sample for the first time.
  SetColors(ListColors::FromOptions());
  oddText_->setFocus();
}

ColorButton* CPageTableColor::NewColorButton(const QString& text, const char* name) {
  auto* button = new ColorButton(text, this);
  button->setObjectName(name);
  connect(button, &ColorButton::ColorChosen, this, &CPageTableColor::ShowOnSample);
  return button;
}

void CPageTableColor::SetColors(const ListColors& colors) {
  oddText_->SetColor(ColorFromRef(colors.oddText));
  evenText_->SetColor(ColorFromRef(colors.evenText));
  oddBack_->SetColor(ColorFromRef(colors.oddBack));
  evenBack_->SetColor(ColorFromRef(colors.evenBack));
  ShowOnSample();
}

ListColors CPageTableColor::Chosen() const {
  ListColors colors;
  colors.oddText = RefFromColor(oddText_->Color());
  colors.evenText = RefFromColor(evenText_->Color());
  colors.oddBack = RefFromColor(oddBack_->Color());
  colors.evenBack = RefFromColor(evenBack_->Color());
  return colors;
}

// Differs from Chosen only in the fallback, which needs both colours of a pair and so is applied
// to all four at once.
ListColors CPageTableColor::Colors() const {
  const ListColors chosen = Chosen();
  return ListColors::WithFallback(chosen.oddText, chosen.evenText, chosen.oddBack, chosen.evenBack);
}

// A default-constructed ListColors carries the default colours. Only the buttons and the sample
// change; the options are not written here.
void CPageTableColor::OnReset() { SetColors(ListColors()); }

// Uses the raw choice, so the sample shows just what was picked, even a pair that Colors would
// replace.
void CPageTableColor::ShowOnSample() {
  const ListColors colors = Chosen();
  sample_->SetColors(colors.oddText, colors.evenText, colors.oddBack, colors.evenBack);
  // A Qt scroll area draws its contents on the viewport, so the repaint is asked of that widget
  // and not of the list.
  sample_->viewport()->update();
}
