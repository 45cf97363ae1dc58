#include "services/stays/cadEntregaU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/ControleOSRules.h"
#include "services/stays/StaysCommissionBox.h"
#include "services/stays/StaysKeys.h"

#include <QScopedValueRollback>

namespace EntregaR = cadEntregaRules;

namespace {

const char* const kEntregaDateFormat = "dd/MM/yyyy HH:mm";

} // namespace

TcadEntregaF::TcadEntregaF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    SetName(QStringLiteral("cadEntregaF"));
    SetCaption(QStringLiteral("Entrega"));
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    if (dadosF) {
        UserCode = dadosF->UserCode;
        ControlInForce = ControleOSRules::ControlInForce(*db_);
    }
    const vcl::TLabels label(this, 16);
    // An upper-case field under its label's line.
    auto edit = [this](const char* name, int x, int y, int w, int maxLength) {
        auto* e = vcl::Make<TEdit>(this, QLatin1String(name), {x, y + 16, w, 24});
        e->SetCharCase(ecUpperCase);
        e->SetMaxLength(maxLength);
        return e;
    };
    lblInfo = label(QString(), 10, 4, 520);
    lblInfo->SetName(QStringLiteral("lblInfo"));
    label(QStringLiteral("OS"), 10, 22, 80);
    edtOS = edit("edtOS", 10, 22, 80, 9);
    label(QStringLiteral("Letra"), 95, 22, 40);
    edtLetra = edit("edtLetra", 95, 22, 40, 1);
    lblNumero = label(QStringLiteral("Nº Caçamba*"), 140, 22, 150);
    edtCacamba = edit("edtCacamba", 140, 22, 70, 6);
    edtTamanho = edit("edtTamanho", 215, 22, 80, 10);
    edtTamanho->SetReadOnly(true);
    edtTamanho->SetTabStop(false);
    edtQuantidade = edit("edtQuantidade", 140, 22, 90, 16);
    lblRestante = label(QString(), 235, 42, 55);
    lblRestante->SetName(QStringLiteral("lblRestante"));
    lblUnidade = label(QString(), 292, 42, 30);
    lblUnidade->SetName(QStringLiteral("lblUnidade"));

    lblSegunda = label(QStringLiteral("2ª Caçamba"), 300, 86, 100);
    lblOS2 = label(QStringLiteral("OS"), 10, 66, 80);
    edtOS2 = edit("edtOS2", 10, 66, 80, 9);
    lblLetra2 = label(QStringLiteral("Letra"), 95, 66, 40);
    edtLetra2 = edit("edtLetra2", 95, 66, 40, 1);
    lblCacamba2 = label(QStringLiteral("Nº Caçamba*"), 140, 66, 150);
    edtCacamba2 = edit("edtCacamba2", 140, 66, 70, 6);
    edtTamanho2 = edit("edtTamanho2", 215, 66, 80, 10);
    edtTamanho2->SetReadOnly(true);
    edtTamanho2->SetTabStop(false);

    label(QStringLiteral("Data/Hora Entrega*"), 330, 22, 140);
    edtInicio = new TMaskEdit(this);
    edtInicio->SetName(QStringLiteral("edtInicio"));
    edtInicio->SetEditMask(QStringLiteral("!99/99/0000 99:99;1;_"));
    edtInicio->SetBounds(330, 38, 140, 24);
    label(QStringLiteral("Entregue para"), 10, 110, 200);
    edtEntreguePara = edit("edtEntreguePara", 10, 110, 200, 150);
    label(QStringLiteral("Depósito"), 215, 110, 150);
    cbDeposito = new TComboBox(this);
    cbDeposito->SetName(QStringLiteral("cbDeposito"));
    cbDeposito->SetBounds(215, 126, 150, 24);
    label(QStringLiteral("Comissão diferenciada"), 370, 110, 160);
    cbComissao = new TComboBox(this);
    cbComissao->SetName(QStringLiteral("cbComissao"));
    cbComissao->SetBounds(370, 126, 160, 24);
    lblComissaoValor = label(QStringLiteral("0,00"), 370, 160, 100);
    lblComissaoValor->SetName(QStringLiteral("lblComissaoValor"));

    lblControle = label(QStringLiteral("Controle de OS"), 10, 200, 250);
    lblPainel1 = label(QString(), 10, 218, 520);
    lblPainel1->SetName(QStringLiteral("lblPainel1"));
    lblPainel2 = label(QString(), 10, 236, 520);
    lblPainel2->SetName(QStringLiteral("lblPainel2"));
    lblControle2 = label(QStringLiteral("Controle de OS 2ª Caçamba"), 10, 260, 250);
    lblPainel21 = label(QString(), 10, 278, 520);
    lblPainel21->SetName(QStringLiteral("lblPainel21"));
    lblPainel22 = label(QString(), 10, 296, 520);
    lblPainel22->SetName(QStringLiteral("lblPainel22"));
    btnControleOS = new TButton(this);
    btnControleOS->SetName(QStringLiteral("btnControleOS"));
    btnControleOS->SetCaption(QStringLiteral("Controle de OS"));
    btnControleOS->SetBounds(420, 196, 110, 26);

    CAP = new TButton(this);
    CAP->SetName(QStringLiteral("CAP"));
    CAP->SetCaption(QStringLiteral("Confirmar"));
    CAP->SetBounds(10, 158, 120, 30);

    for (TEdit* e : {edtOS, edtOS2, edtCacamba, edtCacamba2}) StaysKeys::DigitsOnly(e);
    edtCacamba->OnChange = [this](TObject*) { Tamanho(true); };
    edtCacamba2->OnChange = [this](TObject*) { Tamanho(false); };
    edtCacamba->OnExit = [this](TObject*) { CacambaExit(true); };
    edtCacamba2->OnExit = [this](TObject*) { CacambaExit(false); };
    edtOS->OnExit = [this](TObject*) { OsExit(); };
    edtLetra->OnExit = [this](TObject*) {
        if (edtOS->Text() != lastOs_ || edtLetra->Text() != lastLetra_) OsExit();
    };
    edtOS2->OnExit = [this](TObject*) { Os2Exit(); };
    edtLetra2->OnExit = [this](TObject*) {
        if (edtOS2->Text() != lastOs2_ || edtLetra2->Text() != lastLetra2_) Os2Exit();
    };
    edtQuantidade->OnExit = [this](TObject*) {
        const std::optional<double> q = EntregaR::TypedQuantity(edtQuantidade->Text());
        if (q && EntregaR::QuantityAboveRemaining(*q, EntregaR::RemainingOf(o_.Row.DiasLocacao).Value)) {
            Inform(QStringLiteral("Quantidade entregue maior que o esperado!"));
            edtQuantidade->SetText(QString());
            edtQuantidade->SetFocus();
        }
    };
    StaysCommissionBox::ShowValueOnChange(*db_, cbComissao, lblComissaoValor, types_);
    // The lookups: Delete clears the choice; Enter moves on (Esc too, in the commission's).
    cbComissao->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_DELETE) {
            StaysCommissionBox::Clear(cbComissao, lblComissaoValor);
        } else if (k == VK_RETURN) {
            CAP->SetFocus();
        } else if (k == VK_ESCAPE) {
            edtEntreguePara->SetFocus();
        } else {
            return;
        }
        k = 0;
    };
    cbDeposito->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_DELETE) {
            cbDeposito->SetItemIndex(-1);
        } else if (k == VK_RETURN) {
            edtInicio->SetFocus();
        } else {
            return;
        }
        k = 0;
    };
    btnControleOS->OnClick = [this](TObject*) {
        if (principalF) PrincipalScreens::Open(QStringLiteral("TcadControleOSF"), *principalF);
        ControleOS();
    };
    CAP->OnClick = [this](TObject*) { CAPClick(); };
    OnShow = [this](TObject*) { FormShow(); };
    SetClientSize(540, 322);
    DoCreate();
}

QDateTime TcadEntregaF::Now() const { return Clock ? Clock() : QDateTime::currentDateTime(); }

QDateTime TcadEntregaF::TypedStart() const
{
    return QDateTime::fromString(edtInicio->Text(), QLatin1String(kEntregaDateFormat));
}

bool TcadEntregaF::Ask(const QString& question)
{
    return MessageDlg(question, mtConfirmation, {mbYes, mbNo}, QStringLiteral("ATENÇÃO")) == mrYes;
}

void TcadEntregaF::Inform(const QString& message)
{
    MessageDlg(message, mtInformation, {mbOK}, QStringLiteral("Informação"));
}

void TcadEntregaF::FormShow()
{
    QScopedValueRollback<bool> preparing(preparing_, true);
    Saved = ProductDelivered = ZeroTotalDelivered = false;
    if (!Titulo.isEmpty()) SetCaption(Titulo);
    o_ = EntregaR::Open(*db_, Sale, Item);
    const EntregaR::TRow& r = o_.Row;
    lblInfo->SetCaption(r.Servico);
    cbDeposito->Items().Clear();
    depots_.clear();
    for (const auto& [code, name] : EntregaR::Depots(*db_)) {
        depots_ << code;
        cbDeposito->Items().Add(name);
    }
    cbDeposito->SetItemIndex(r.Deposito.isNull() ? -1 : int(depots_.indexOf(r.Deposito.toInt())));
    StaysCommissionBox::Fill(*db_, cbComissao, lblComissaoValor, types_, r.Comissao);

    const bool pair = r.Combined() && o_.Second.has_value();
    for (TControl* c : std::initializer_list<TControl*>{lblSegunda, lblOS2, edtOS2, lblLetra2, edtLetra2, lblCacamba2,
                                                        edtCacamba2, edtTamanho2})
        c->SetVisible(pair);
    const bool container = o_.Layout == EntregaR::TLayout::Container;
    edtCacamba->SetVisible(container);
    edtTamanho->SetVisible(container);
    edtQuantidade->SetVisible(!container);
    lblRestante->SetVisible(!container);
    lblUnidade->SetVisible(!container);
    if (!container) {
        lblNumero->SetCaption(QStringLiteral("Entregue  À entregar"));
        const EntregaR::TRemaining rem = EntregaR::RemainingOf(r.DiasLocacao);
        lblRestante->SetCaption(rem.Shown);
        lblUnidade->SetCaption(rem.Unit);
    }
    const auto [digits, letter] = EntregaR::SplitForm(r.NotaFiscal);
    edtOS->SetText(digits.isEmpty() ? Os : digits);
    edtLetra->SetText(letter);
    edtOS2->SetText(Os2);
    edtLetra2->SetText(Letra2);
    edtEntreguePara->SetText(r.FalarCom.isEmpty() ? EntreguePara : r.FalarCom);
    edtInicio->SetText(r.Inicio.isNull() ? QString() : r.Inicio.toString(QLatin1String(kEntregaDateFormat)));
    edtCacamba->SetText(o_.Carried);
    Tamanho(true);
    if (pair) {
        edtCacamba2->SetText(o_.Carried2);
        Tamanho(false);
        if (o_.Second->Os.isValid() && !o_.Second->Os.isNull() && edtOS2->Text().isEmpty())
            edtOS2->SetText(o_.Second->Os.toString());
    }
    for (TControl* c : std::initializer_list<TControl*>{lblControle, lblPainel1, lblPainel2, btnControleOS})
        c->SetVisible(ControlInForce);
    for (TControl* c : std::initializer_list<TControl*>{lblControle2, lblPainel21, lblPainel22})
        c->SetVisible(ControlInForce && pair);
    if (!ControlInForce) SetClientSize(ClientWidth(), 200);
    lastOs_ = edtOS->Text();
    lastLetra_ = edtLetra->Text();
    lastOs2_ = edtOS2->Text();
    lastLetra2_ = edtLetra2->Text();
    if (ControlInForce) ControleOS();
    if (r.RefSale > 0 && container) edtCacamba->SetFocus();
    if (!edtOS->Text().isEmpty()) (container ? edtCacamba : edtQuantidade)->SetFocus();
}

void TcadEntregaF::Tamanho(bool first)
{
    TEdit* number = first ? edtCacamba : edtCacamba2;
    TEdit* size = first ? edtTamanho : edtTamanho2;
    const QString requested = first ? o_.Row.RequestedSize : (o_.Second ? o_.Second->Size : QString());
    const EntregaR::TSizeShown s = EntregaR::SizeShown(*db_, number->Text(), requested);
    size->SetText(s.Text);
    size->Font().SetColor(s.Colour == EntregaR::TSizeColour::Red    ? clRed
                          : s.Colour == EntregaR::TSizeColour::Blue ? clBlue
                                                                    : clWindowText);
}

void TcadEntregaF::CacambaExit(bool first)
{
    if (preparing_) return;
    TEdit* number = first ? edtCacamba : edtCacamba2;
    const QString requested = first ? o_.Row.RequestedSize : (o_.Second ? o_.Second->Size : QString());
    const EntregaR::TSizeShown s = EntregaR::SizeShown(*db_, number->Text(), requested);
    std::optional<QString> q = EntregaR::LeaveQuestion(s, number->Text(), requested,
                                                       first && lblNumero->Caption() == QStringLiteral("Nº Caçamba*"));
    if (!first && s.Colour != EntregaR::TSizeColour::Red) q.reset();
    if (!q || Ask(*q)) return;
    number->SetText(QString());
    (first ? edtTamanho : edtTamanho2)->SetText(requested);
    number->SetFocus();
}

void TcadEntregaF::ShowPanel(TLabel* l1, TLabel* l2, const EntregaR::TPanel& p)
{
    l1->SetCaption(p.Line1);
    l2->SetCaption(p.Line2);
    l1->Font().SetColor(p.Red ? clRed : clBlack);
    l2->Font().SetColor(p.Red ? clRed : clBlack);
}

void TcadEntregaF::ControleOS()
{
    if (!ControlInForce) return;
    const EntregaR::TPanel p = EntregaR::LookupFirst(*db_, edtOS->Text(), edtLetra->Text(), Sale);
    if (!p.Justification.trimmed().isEmpty()) Inform(p.Justification);
    ShowPanel(lblPainel1, lblPainel2, p);
    o_.Block = p.Block;
    panel1NotRegistered_ = p.NotRegistered;
    if (p.MachineRental) {
        Inform(EntregaR::kMachineUse);
        edtOS->SetFocus();
        return;
    }
    if (!edtOS2->Visible()) return;
    const EntregaR::TPanel p2 = EntregaR::LookupSecond(*db_, edtOS2->Text(), edtLetra2->Text(), Sale);
    ShowPanel(lblPainel21, lblPainel22, p2);
    panel2NotRegistered_ = p2.NotRegistered;
    if (p2.MachineRental) {
        Inform(EntregaR::kMachineUse);
        edtOS2->SetFocus();
    }
}

void TcadEntregaF::OsExit()
{
    lastOs_ = edtOS->Text();
    lastLetra_ = edtLetra->Text();
    if (preparing_ || edtOS->Text().trimmed().isEmpty()) return;
    ControleOS();
    if (EntregaR::FormOnOtherItem(*db_, edtOS->Text().toInt(), edtLetra->Text(), Sale, Item) &&
        !Ask(QStringLiteral("OS já cadastrada! Deseja continuar?")))
        edtOS->SetFocus();
}

void TcadEntregaF::Os2Exit()
{
    lastOs2_ = edtOS2->Text();
    lastLetra2_ = edtLetra2->Text();
    if (preparing_ || edtOS2->Text().trimmed().isEmpty()) return;
    ControleOS();
    if (EntregaR::FormOnOtherItem(*db_, edtOS2->Text().toInt(), edtLetra2->Text(), Sale, Item) &&
        !Ask(QStringLiteral("OS já cadastrada! Deseja continuar?")))
        edtOS2->SetFocus();
}

EntregaR::TEntry TcadEntregaF::Entry() const
{
    EntregaR::TEntry e;
    e.Inicio = TypedStart();
    e.Os = edtOS->Text();
    e.Letra = edtLetra->Text();
    e.SecondShown = edtOS2->Visible();
    e.Os2 = edtOS2->Text();
    e.Letra2 = edtLetra2->Text();
    e.Cacamba = edtCacamba->Text();
    e.Cacamba2 = edtCacamba2->Text();
    e.Quantidade = edtQuantidade->Text();
    e.EntreguePara = edtEntreguePara->Text();
    const int d = cbDeposito->ItemIndex();
    e.Deposito = d >= 0 && d < depots_.size() ? QVariant(depots_[d]) : QVariant();
    e.Comissao = StaysCommissionBox::Chosen(cbComissao, types_);
    e.Panel1NotRegistered = ControlInForce && panel1NotRegistered_;
    e.Panel2NotRegistered = ControlInForce && panel2NotRegistered_;
    return e;
}

void TcadEntregaF::FocusOn(EntregaR::TFocus f)
{
    using F = EntregaR::TFocus;
    TControl* c = f == F::Date       ? static_cast<TControl*>(edtInicio)
                  : f == F::Os       ? edtOS
                  : f == F::Os2      ? edtOS2
                  : f == F::Quantity ? edtQuantidade
                  : f == F::Cacamba  ? edtCacamba
                  : f == F::Cacamba2 ? edtCacamba2
                                     : nullptr;
    if (c && c->Visible()) c->SetFocus();
}

void TcadEntregaF::CAPClick()
{
    const EntregaR::TEntry e = Entry();
    if (!e.Inicio.isValid()) {
        Inform(QStringLiteral("Data/Hora Entrega* inválida!"));
        FocusOn(EntregaR::TFocus::Date);
        return;
    }
    const EntregaR::TCheck c = EntregaR::Validate(*db_, o_, e, Now(), [this](const QString& q) { return Ask(q); });
    if (!c.Ok) {
        if (!c.Message.isEmpty()) Inform(c.Message);
        FocusOn(c.Focus);
        return;
    }
    const EntregaR::TSaved s = EntregaR::Save(*db_, o_, e, UserCode, Now());
    Os = e.Os;
    Letra = e.Letra;
    Os2 = e.Os2;
    Letra2 = e.Letra2;
    EntreguePara = e.EntreguePara;
    Saved = s.Saved;
    ProductDelivered = s.ProductDelivered;
    ZeroTotalDelivered = s.ZeroTotal;
    SetModalResult(mrOk);
}
