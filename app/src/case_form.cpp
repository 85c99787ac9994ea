#include "qmpan/case_form.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "cases/case_library.h"
#include "qmpan/case_store.h"
#include "qmpan/case_texts.h"

namespace qmpan {

CaseForm::CaseForm(CaseStore* store, const cases::CaseDraft& draft, std::int64_t id, QWidget* parent)
    : QDialog(parent), store_(store), draft_(draft), id_(id) {
    setObjectName(QStringLiteral("案例表单"));
    setWindowTitle(id_ == 0 ? QStringLiteral("保存为案例") : QStringLiteral("编辑案例"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* form = new QFormLayout();
    auto* chartLine = new QLabel(caseChartLine(draft.moment, draft.method, draft.calendarMode), this);
    chartLine->setObjectName(QStringLiteral("案例表单_盘"));
    form->addRow(QStringLiteral("盘："), chartLine);

    title_ = new QLineEdit(qtText(draft.title), this);
    title_->setObjectName(QStringLiteral("案例标题"));
    title_->setPlaceholderText(QStringLiteral("必填，如：问今年财运"));
    form->addRow(QStringLiteral("标题："), title_);

    category_ = new QComboBox(this);
    category_->setObjectName(QStringLiteral("案例分类"));
    category_->setEditable(true);
    category_->setInsertPolicy(QComboBox::NoInsert);
    category_->lineEdit()->setPlaceholderText(QStringLiteral("不分类；可选，也可填新的分类"));
    if (const auto names = store_->library()->categories()) {
        for (const std::string& name : *names) category_->addItem(qtText(name));
    }
    category_->setCurrentIndex(-1);
    category_->setCurrentText(qtText(draft.category));
    form->addRow(QStringLiteral("分类："), category_);

    // The three long texts, one box each.
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
        const std::string& text;
        QPlainTextEdit*& box;
    } texts[] = {
        {"案例问题", "问题：", "所问何事", draft.question, question_},
        {"案例断语", "断语：", "依盘所断", draft.reading, reading_},
        {"案例结果", "结果：", "后来的实际情况", draft.outcome, outcome_},
    };
    for (const auto& t : texts) {
        t.box = new QPlainTextEdit(qtText(t.text), this);
        t.box->setObjectName(QString::fromUtf8(t.name));
        t.box->setPlaceholderText(QString::fromUtf8(t.hint));
        t.box->setTabChangesFocus(true);
        t.box->setMinimumHeight(t.box->fontMetrics().lineSpacing() * 3 + 8);
        form->addRow(QString::fromUtf8(t.caption), t.box);
    }

    outcomeDate_ = new QLineEdit(qtText(draft.outcomeDate), this);
    outcomeDate_->setObjectName(QStringLiteral("案例结果日期"));
    outcomeDate_->setPlaceholderText(QStringLiteral("如 2024-05-01；尚无结果可空着"));
    form->addRow(QStringLiteral("结果日期："), outcomeDate_);

    tags_ = new QLineEdit(tagsText(draft.tags), this);
    tags_->setObjectName(QStringLiteral("案例标签"));
    tags_->setPlaceholderText(QStringLiteral("用逗号或空格分开，如：财运，年运"));
    form->addRow(QStringLiteral("标签："), tags_);

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("案例表单提示"));
    problem_->setWordWrap(true);
    problem_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    problem_->setStyleSheet(QStringLiteral("color: #b02818;"));
    problem_->hide();

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(QStringLiteral("保存"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("案例表单_保存"));
    save->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("案例表单_取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CaseForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CaseForm::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
    // The text boxes start a little above their least height and grow with the form.
    resize(qMax(sizeHint().width(), 520), minimumSizeHint().height() + 6 * fontMetrics().lineSpacing());
    title_->setFocus();
}

QString CaseForm::title() const { return title_->text().trimmed(); }

QString CaseForm::problemText() const { return problem_->isHidden() ? QString() : problem_->text(); }

void CaseForm::refuse(const QString& text, QWidget* focus) {
    problem_->setText(text);
    problem_->show();
    if (focus) focus->setFocus();
}

// A name not yet in the library's list joins it.
bool CaseForm::ensureCategory(const QString& name) {
    cases::CaseLibrary* library = store_->library();
    const auto names = library->categories();
    if (names && std::find(names->begin(), names->end(), utf8Text(name)) != names->end()) return true;
    const cases::Status added = library->addCategory(utf8Text(name));
    if (!added) {
        refuse(caseErrorText(QStringLiteral("添加分类“%1”").arg(name), added.error), category_);
        return false;
    }
    return true;
}

void CaseForm::accept() {
    cases::CaseLibrary* library = store_->library();
    if (!library) return refuse(store_->problem());

    cases::CaseDraft draft = draft_;
    draft.title = utf8Text(title_->text().trimmed());
    if (draft.title.empty()) return refuse(QStringLiteral("请填写标题。"), title_);
    const QString date = outcomeDate_->text().trimmed();
    if (!date.isEmpty() && (date.contains(QLatin1Char(' ')) || !cases::parseMomentText(utf8Text(date)))) {
        return refuse(QStringLiteral("结果日期“%1”不是一个有效的日期，请写成 2024-05-01 这样，或者空着。").arg(date),
                      outcomeDate_);
    }
    const QString category = category_->currentText().trimmed();
    if (!category.isEmpty() && !ensureCategory(category)) return;
    draft.category = utf8Text(category);
    draft.question = utf8Text(question_->toPlainText());
    draft.reading = utf8Text(reading_->toPlainText());
    draft.outcome = utf8Text(outcome_->toPlainText());
    draft.outcomeDate = utf8Text(date);
    draft.tags = tagsFromText(tags_->text());

    if (id_ == 0) {
        const cases::Result<std::int64_t> added = library->addCase(draft);
        if (!added) return refuse(caseErrorText(QStringLiteral("保存案例"), added.error));
        id_ = *added;
    } else {
        const cases::Status updated = library->updateCase(id_, draft);
        if (!updated) return refuse(caseErrorText(QStringLiteral("修改案例"), updated.error));
    }
    store_->noteChange();
    emit saved(id_);
    QDialog::accept();
}

}  // namespace qmpan
