#include "app/shell/KtWzStatus.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/engine_exchange/status_file.h"
#include "app/shell/wizard_caption.h"
#include "platform/ui/controls.h"

namespace sedtrace {

KtWzStatus::KtWzStatus() : ui::Form(kFormName) {
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);  // the lines as the engine wrote them
    Text1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QPushButton* Back = ui::command_button(this, "Back", "&Back");
    ui::on_click(Back, [this] { Unload(); });
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(Back);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text1, 1);
    layout->addLayout(buttons);
    resize(640, 480);
}

void KtWzStatus::Form_Load() {
    set_caption(WizardCaption());
    ProjectData& pd = project_data();
    ReadStatusFile(pd);
    // The file's bytes, each a character of its own.
    Text1->setPlainText(QString::fromLatin1(pd.StatusText.data(), static_cast<qsizetype>(pd.StatusText.size())));
}

}  // namespace sedtrace
