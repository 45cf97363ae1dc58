#include "services/stays/cadQtdeTrocadaU.h"

#include "core/DadosU.h"
#include "core/SenhaMasterU.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/cadAdiarEntregaU.h"
#include "services/stays/cadQtdeTrocadaRules.h"

#include <QScopedValueRollback>

namespace QtdeR = cadQtdeTrocadaRules;
namespace QtdeAdiarR = cadAdiarEntregaRules;

TcadQtdeTrocadaF::TcadQtdeTrocadaF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    SetName(QStringLiteral("cadQtdeTrocadaF"));
    SetCaption(QStringLiteral("Retirar"));
    SetPosition(poScreenCenter);
    if (dadosF) Supervisor = dadosF->IsSupervisor;
    lblPergunta = vcl::MakeLabel(this, QStringLiteral("Quantidade retirada de caçambas?"), {10, 14, 230, 16});
    suiComboBox1 = MakePairSelector(this, "suiComboBox1", 245, 10);
    lblFim = vcl::MakeLabel(this, QStringLiteral("Data Retirada"), {310, 14, 100, 16});
    edtFim = new TMaskEdit(this);
    edtFim->SetName(QStringLiteral("edtFim"));
    edtFim->SetEditMask(QStringLiteral("!99/99/00 90:00;1;_"));
    edtFim->SetBounds(410, 10, 110, 24);
    gbCacambas = vcl::Make<TGroupBox>(this, QStringLiteral("gbCacambas"), {10, 44, 510, 92});
    MakeSinglePriceRow(gbCacambas, 18, 190, 385, lblOutraNumero, lblOutraValor, edtOutraValor, "edtOutraValor");
    MakeSinglePriceRow(gbCacambas, 54, 190, 385, lblEstaNumero, lblEstaValor, edtEstaValor, "edtEstaValor");
    MakeSizeWarning(this, 10, 146, lblAviso1, lblAviso2);
    btnConfirmar =
        vcl::Make<TButton>(this, QStringLiteral("btnConfirmar"), QStringLiteral("&Confirmar"), {400, 146, 120, 30});

    suiComboBox1->OnChange = [this](TObject*) { SelectorChange(); };
    PairSelectorKeys(suiComboBox1, edtEstaValor, btnConfirmar, edtFim);
    edtOutraValor->OnExit = [this](TObject*) { ValueExit(edtOutraValor); };
    edtEstaValor->OnExit = [this](TObject*) { ValueExit(edtEstaValor); };
    btnConfirmar->OnClick = [this](TObject*) { btnConfirmarClick(); };
    OnShow = [this](TObject*) { FormShow(); };
    SetClientSize(530, 186);
    DoCreate();
}

void TcadQtdeTrocadaF::FormShow()
{
    Saved = false;
    row_ = QtdeAdiarR::LoadRow(*db_, Sale, Item);
    other_.reset();
    if (row_) other_ = QtdeAdiarR::Other(*db_, *row_, true);
    edtFim->SetText(Fim.isValid() ? Fim.toString(QStringLiteral("dd/MM/yy HH:mm")) : QString());
    lblOutraValor->SetCaption(QtdeAdiarR::SwapValueText(other_ ? other_->VlVendido : rtl::Currency()));
    lblEstaValor->SetCaption(QtdeAdiarR::SwapValueText(row_ ? row_->VlVendido : rtl::Currency()));
    suiComboBox1->SetItemIndex(1);
    SelectorChange();
    suiComboBox1->SetFocus();
}

void TcadQtdeTrocadaF::SelectorChange()
{
    const TSinglePriceRows rows{lblOutraNumero, lblEstaNumero, edtOutraValor, edtEstaValor, lblAviso1, lblAviso2};
    if (suiComboBox1->Text() != QStringLiteral("1") || !row_ || !other_) {
        ShowSinglePrices(rows, nullptr);
        return;
    }
    const QtdeAdiarR::TSinglePrices s = QtdeAdiarR::SinglePrices(*db_, *row_, *other_);
    otherReference_ = s.OtherReference;
    thisReference_ = s.ThisReference;
    ShowSinglePrices(rows, &s);
}

void TcadQtdeTrocadaF::ValueExit(TEdit* edit)
{
    if (asking_ || !edit->Enabled()) return;
    QScopedValueRollback<bool> asking(asking_, true);
    const rtl::Currency typed = QtdeAdiarR::ReadMoney(edit->Text());
    edit->SetText(QtdeAdiarR::MoneyText(typed));
    const rtl::Currency reference = edit == edtOutraValor ? otherReference_ : thisReference_;
    if (!QtdeR::NeedsPassword(typed, reference, Supervisor)) return;
    bool keep = false;
    if (SenhaMaster::WantsAdministrator()) {
        SenhaMaster::TBox box;
        box.Prompt = QStringLiteral("Senha master");
        box.Confirm = QStringLiteral("&Confirmar");
        box.Refusal = QStringLiteral("SENHA INVÁLIDA!");
        SenhaMaster::TCheck check;
        check.Right = QString::fromLatin1(QtdeR::kPasswordRight);
        check.AlsoRight = QString::fromLatin1(QtdeR::kPasswordAlsoRight);
        keep = SenhaMaster::Ask(*db_, box, check) == SenhaMaster::TResult::Granted;
    }
    if (!keep) edit->SetText(QtdeR::RestoredText(reference));
}

void TcadQtdeTrocadaF::btnConfirmarClick()
{
    if (!row_) return;
    const QDateTime fim = QtdeR::ReadMoment(edtFim->Text());
    if (!fim.isValid()) {
        MessageDlg(QStringLiteral("Data inválida!"), mtInformation, {mbOK}, QStringLiteral("Informação"));
        edtFim->SetFocus();
        return;
    }
    QtdeR::TConfirm c;
    c.Fim = fim;
    c.Selector = other_ ? suiComboBox1->Text() : QStringLiteral("2");
    c.OtherValue = edtOutraValor->Text();
    c.ThisValue = edtEstaValor->Text();
    if (!SaveOrShowWhy([&] { QtdeR::Confirm(*db_, *row_, other_.value_or(QtdeAdiarR::TOther{}), c); })) return;
    Saved = true;
    SetModalResult(mrOk);
}
