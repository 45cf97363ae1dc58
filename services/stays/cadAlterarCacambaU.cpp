/*
 * Builds the small dialog that corrects a rental line's container and order numbers, and saves
 * them through cadAlterarCacambaRules. The opener constructs it for one line, calls Fill and shows
 * it; Saved and the modal result mrOk tell that the write went through. The container number is
 * looked up when its field loses focus and once more before saving.
 */
#include "services/stays/cadAlterarCacambaU.h"

#include "core/Funcoes/FuncoesU.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/cadAlterarCacambaRules.h"

#include <QRegularExpressionValidator>

TcadAlterarCacambaF::TcadAlterarCacambaF(QWidget* owner, TDatabase* db, int venda, int item)
    : TForm(owner), db_(PeopleCommon::DatabaseOr(db)), venda_(venda), item_(item)
{
    SetName(QStringLiteral("cadAlterarCacambaF"));
    SetCaption(QStringLiteral("Alterar"));
    SetPosition(poScreenCenter);
    // Makes one labelled field, the edit 20 pixels under its label. With digitos set, typing is
    // limited to digits, though an empty field still passes because the pattern is [0-9]*.
    auto campo = [this](const char* nome, const QString& rotulo, int left, int top, int width, bool digitos) {
        vcl::MakeLabel(this, rotulo, {left, top, width, 18});
        auto* e = new TEdit(this);
        e->SetName(QLatin1String(nome));
        e->SetBounds(left, top + 20, width, 24);
        if (digitos) e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        return e;
    };
    edtCacamba = campo("edtCacamba", QStringLiteral("Nº Caçamba"), 12, 12, 120, true);
    edtOs = campo("edtOs", QStringLiteral("Nº OS Entrega"), 12, 64, 120, true);
    edtLetra = campo("edtLetra", QStringLiteral("Letra"), 144, 64, 60, false);
    edtOsRetirada = campo("edtOsRetirada", QStringLiteral("Nº OS Retirada"), 12, 116, 120, true);
    edtLetraRetirada = campo("edtLetraRetirada", QStringLiteral("Letra"), 144, 116, 60, false);
    btnSalvar = new TButton(this);
    btnSalvar->SetName(QStringLiteral("btnSalvar"));
    btnSalvar->SetCaption(QStringLiteral("&Salvar"));
    btnSalvar->SetBounds(104, 172, 100, 30);
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    // Any key on the button presses it.
    btnSalvar->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        // Tab keeps its normal job of moving the focus; without this line it would save instead.
        if (k == VK_TAB) return;
        // The key is consumed before the click, so it is not handled a second time.
        k = 0;
        btnSalvar->Click();
    };
    edtCacamba->OnExit = [this](TObject* s) { edtCacambaExit(s); };
    SetClientSize(216, 214);
    DoCreate();
}

void TcadAlterarCacambaF::Fill(const QString& cacamba, const QString& os, const QString& letra,
                               const QString& osRetirada, const QString& letraRetirada)
{
    edtCacamba->SetText(cacamba.trimmed());
    // Order numbers are reduced to their digits, matching what the field lets the user type; the
    // letter goes to its own field.
    edtOs->SetText(FuncoesU::OnlyDigits(os));
    edtLetra->SetText(letra.trimmed());
    edtOsRetirada->SetText(FuncoesU::OnlyDigits(osRetirada));
    edtLetraRetirada->SetText(letraRetirada.trimmed());
}

bool TcadAlterarCacambaF::edtCacambaExit(TObject*)
{
    if (edtCacamba->Text().trimmed().isEmpty()) edtCacamba->SetText(QStringLiteral("0"));
    // Only existence matters, so one row is enough even if several products share the number. A
    // null result means that no unit has it.
    const QVariant achou = db_->QueryValue(QStringLiteral("SELECT FIRST 1 PROD_APTO FROM PRODUTOS WHERE PROD_APTO = ?"),
                                           {edtCacamba->Text().trimmed().toInt()});
    if (!achou.isNull()) return true;
    MessageDlg(QStringLiteral("Caçamba inexistente!"), mtWarning, {mbOK});
    edtCacamba->SetFocus();
    return false;
}

void TcadAlterarCacambaF::btnSalvarClick(TObject*)
{
    // The number is checked again: a line is never left without its unit.
    if (!edtCacambaExit(edtCacamba)) return;
    // A false result means nothing was written, so the dialog stays open with Saved still false
    // and the typed values kept.
    if (!cadAlterarCacambaRules::Altera(*db_, {{venda_, item_},
                                               edtCacamba->Text(),
                                               edtOs->Text(),
                                               edtLetra->Text(),
                                               edtOsRetirada->Text(),
                                               edtLetraRetirada->Text()}))
        return;
    Saved = true;
    SetModalResult(mrOk);
}
