// The tab "Forma de Pagamento" of a stay or container rental: how the document is paid, in the
// payment codes of the electronic fiscal note, one cached row of CAD_FORMAPGTONFE per payment.
// The rows are written by the document's save and thrown away by its cancel.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaItemDados.h"
#include "sales/CadVendaPgtoNfeRules.h"
#include "sales/CadVendaU.h"

#include <QDateTime>

namespace {

namespace G = CadVendaPgtoNfeRules;

// Builds the payment tab of the document screen and turns what is typed there into cached rows of
// tbPgtoNfe. CreatePaymentFormControls has to run first, since the other methods use the controls
// it loads, fills and wires. Adding a payment collects the inputs, lets the rules unit accept or
// refuse them, posts a row and ends in SomaPgto; deleting a row ends there too, so the total
// follows the rows. The administrator combo and the list AdmCartaoCnpj are read by the same index
// and are refilled together in AdmCartao.
void PgtoNotice(const QString& text) { MessageDlg(text, mtInformation, {mbOK}, QStringLiteral("ATENÇÃO")); }

// A control that cannot take the focus at the moment is passed over, and the focus stays where it
// was.
void PgtoFocus(TControl* c)
{
    if (c->CanFocus()) c->SetFocus();
}

rtl::Currency PgtoMoney(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? rtl::Currency(v) : rtl::Currency();
}

// SomaPgto writes the total with this format and btnPgtoAdicionarClick reads it back through
// PgtoMoney, so the two have to agree on the separators.
QString PgtoMoneyText(rtl::Currency v) { return rtl::FormatCurr(QStringLiteral("###,###,#0.00"), v); }

// The members over the controls of the tab's form file.
const vcl::TFieldEntry<TcadVendaF> kPaymentFormFields[] = {
    VCL_FIELD(TcadVendaF, edtPgtoTotalLiquido), VCL_FIELD(TcadVendaF, edtPgtoValor),
    VCL_FIELD(TcadVendaF, edtPgtoVencimento),   VCL_FIELD(TcadVendaF, cbAdmCartao),
    VCL_FIELD(TcadVendaF, cbBandeira),          VCL_FIELD(TcadVendaF, edtPgtoAutorizacao),
    VCL_FIELD(TcadVendaF, btnPgtoAdicionar),    VCL_FIELD(TcadVendaF, btnPgtoNovo),
    VCL_FIELD(TcadVendaF, edtTotalPgto),        VCL_FIELD(TcadVendaF, gridPgtoNfe),
};

} // namespace

void TcadVendaF::CreatePaymentFormControls()
{
    // Named before the form file is loaded, so that a reference to this name in the file can be
    // resolved.
    vcl::NameComponent(this, QStringLiteral("dsPgtoNfe"), dsPgtoNfe);
    vcl::LoadFormFile(this, tsFormaPagamento->Widget(), QStringLiteral(":/forms/sales/CadVendaUPgtoNfe.dfm"));
    // The members in the table point at their controls only from here on, so filling and wiring
    // them has to come later.
    vcl::BindFields<TcadVendaF>(*this, kPaymentFormFields);
    // An item's text has to begin with its two-character code, because btnPgtoAdicionarClick cuts
    // the code out of the text with left(2). The card brands below follow the same rule.
    cbPgtoNfe->Items().SetText(G::FormaItens().join(QLatin1Char('\n')));
    cbPgtoNfe->SetItemIndex(-1);
    cbBandeira->Items().SetText(G::BandeiraItens().join(QLatin1Char('\n')));
    cbBandeira->SetItemIndex(-1);
    gridPgtoNfe->AddColumn(QStringLiteral("FORMAPGTONFE_FORMA"), QStringLiteral("Forma Pgto"), 160);
    gridPgtoNfe->AddColumn(QStringLiteral("FORMAPGTONFE_CNPJCARTAO"), QStringLiteral("Adm.Cartão"), 200);
    gridPgtoNfe->AddColumn(QStringLiteral("FORMAPGTONFE_DOCUMENTOCARTO"), QStringLiteral("Doc."), 140)
        ->SetReadOnly(true);
    gridPgtoNfe->AddColumn(QStringLiteral("FORMAPGTONFE_BANDEIRA"), QStringLiteral("Bandeira"), 140);
    gridPgtoNfe->AddColumn(QStringLiteral("FORMAPGTONFE_VALOR"), QStringLiteral("Valor"), 100);
    gridPgtoNfe->AddColumn(QStringLiteral("FORMAPGTONFE_VENCIMENTO"), QStringLiteral("Vencimento"), 100);
    PopupPgtoNfe = new TPopupMenu(this);
    mnuPgtoExcluir = PopupPgtoNfe->Add(QStringLiteral("&Excluir"));
    gridPgtoNfe->SetPopupMenu(PopupPgtoNfe);

    // The grid shows the codes' names; the administrator is looked up each time a cell is drawn.
    tbPgtoNfe->AfterOpen = [this](TDataSet* d) {
        // Hooked up after opening, when the fields can be found; a column that is absent is
        // skipped. The column's name is captured by value because the handler outlives this loop.
        for (const char* column : {"FORMAPGTONFE_FORMA", "FORMAPGTONFE_CNPJCARTAO", "FORMAPGTONFE_BANDEIRA"})
            if (TField* f = d->FindField(QLatin1String(column)))
                f->OnGetText = [this, name = QString::fromLatin1(column)](TField* field, QString& text, bool display) {
                    text = field->AsString();
                    // Only the displayed text becomes a name. Text asked for editing stays the
                    // stored code, so a name is not written back in its place.
                    if (display) text = PgtoNfeCelula(name, text);
                };
        if (TField* f = d->FindField(QStringLiteral("FORMAPGTONFE_VALOR")))
            f->DisplayFormat = QStringLiteral("###,###,#0.00");
    };

    cbPgtoNfe->OnChange = [this](TObject* s) { cbPgtoNfeChange(s); };
    btnPgtoAdicionar->OnClick = [this](TObject* s) { btnPgtoAdicionarClick(s); };
    btnPgtoNovo->OnClick = [this](TObject* s) { btnPgtoNovoClick(s); };
    mnuPgtoExcluir->OnClick = [this](TObject* s) { mnuPgtoExcluirClick(s); };
    PopupPgtoNfe->OnPopup = [this](TObject*) {
        mnuPgtoExcluir->SetEnabled(tbPgtoNfe->Active() && !tbPgtoNfe->IsEmpty());
    };
    gridPgtoNfe->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { gridPgtoNfeKeyDown(s, k, sh); };
}

// Gives the name shown for a stored code. A column other than the form and the card brand is
// treated as the administrator's. A blank value returns before the database is asked, and an
// administrator without a name shows the stored value instead of an empty cell.
QString TcadVendaF::PgtoNfeCelula(const QString& column, const QString& stored)
{
    if (column == QLatin1String("FORMAPGTONFE_FORMA")) return G::NomeForma(stored);
    if (column == QLatin1String("FORMAPGTONFE_BANDEIRA")) return G::NomeBandeira(stored);
    if (stored.trimmed().isEmpty()) return QString();
    // The column keeps the digits.
    const QString name = CadVendaItemDados::FantasiaDoCnpj(*db_, stored.trimmed(), G::CnpjArmazenado(stored));
    return name.trimmed().isEmpty() ? stored : name;
}

void TcadVendaF::SomaFormasPagamento() { SomaPgto(); }

// Adds up the rows, opening the table if needed, and then empties the inputs for the next payment:
// rows of 100 and 50.50 give a total of 150.50. Whoever still needs the inputs has to read them
// before calling this.
void TcadVendaF::SomaPgto()
{
    if (!(dadosF && dadosF->ModoEstadia) || VoltarAoNavegador) return;
    rtl::Currency total;
    if (!tbPgtoNfe->Active()) tbPgtoNfe->Open();
    // The walk ends before the first row, so each row counts once and the cursor is left at the
    // top; an empty table gives zero.
    for (tbPgtoNfe->Last(); !tbPgtoNfe->Bof(); tbPgtoNfe->Prior())
        total += tbPgtoNfe->FieldByName(QStringLiteral("FORMAPGTONFE_VALOR"))->AsCurrency();
    edtTotalPgto->SetText(PgtoMoneyText(total));
    cbPgtoNfe->SetItemIndex(-1);
    cbAdmCartao->SetItemIndex(-1);
    cbBandeira->SetItemIndex(-1);
    edtPgtoValor->SetText(QStringLiteral("0,00"));
    edtPgtoAutorizacao->SetText(QString());
    edtPgtoVencimento->SetText(QString());
}

// Refills the administrators while keeping the one chosen, which is found again by name because
// its position may have shifted. If that name is gone, nothing is selected; if two share it, the
// later one is taken.
void TcadVendaF::AdmCartao()
{
    if (!(dadosF && dadosF->ModoEstadia) || VoltarAoNavegador) return;
    const QString remembered = cbAdmCartao->ItemIndex() >= 0 ? cbAdmCartao->Text() : QString();
    cbAdmCartao->Items().Clear();
    AdmCartaoCnpj.clear();
    const QList<CadVendaItemDados::TAdministradora> list = CadVendaItemDados::Administradoras(*db_);
    if (list.isEmpty()) {
        MessageDlg(QStringLiteral("Favor cadastrar uma administradora de cartão!"), mtInformation, {mbOK});
        return;
    }
    int position = -1;
    for (const CadVendaItemDados::TAdministradora& a : list) {
        cbAdmCartao->Items().Add(a.Fantasia);
        // Added in step with the combo's item: the entry at index 2 here belongs to the name at
        // index 2 there.
        AdmCartaoCnpj << a.CpfCnpj;
        if (!remembered.isEmpty() && a.Fantasia == remembered) position = cbAdmCartao->Items().Count() - 1;
    }
    cbAdmCartao->SetItemIndex(position);
}

// Any change of the form starts its card and date inputs afresh ("04" after "03" included).
void TcadVendaF::cbPgtoNfeChange(TObject*)
{
    // The value already typed is kept.
    cbAdmCartao->SetItemIndex(-1);
    cbBandeira->SetItemIndex(-1);
    edtPgtoAutorizacao->SetText(QString());
    edtPgtoVencimento->SetText(QString());
}

void TcadVendaF::btnPgtoAdicionarClick(TObject*)
{
    G::TEntrada e;
    e.Forma = cbPgtoNfe->ItemIndex() >= 0 ? cbPgtoNfe->Text().left(2) : QString();
    e.Valor = PgtoMoney(edtPgtoValor->Text());
    // Taken from the text SomaPgto last wrote, not summed again, so it is right only while
    // SomaPgto follows each change of the rows.
    e.TotalPgto = PgtoMoney(edtTotalPgto->Text());
    e.Restante = CampoMoeda(tbClientes, "NOTA_TOT_RESTANTE");
    e.RestanteTexto = edtPgtoTotalLiquido->Text();
    e.VencimentoValido = FuncoesU::IsDateTimeText(edtPgtoVencimento->Text());
    e.Administradora = cbAdmCartao->ItemIndex() >= 0;
    e.Bandeira = cbBandeira->ItemIndex() >= 0;
    e.Autorizacao = edtPgtoAutorizacao->Text();
    const G::TRecusa r = G::ConfereAdicionar(e);
    // An empty message means the payment is accepted. Otherwise the rules also name the input to
    // correct, and nothing has been added yet.
    if (!r.Mensagem.isEmpty()) {
        PgtoNotice(r.Mensagem);
        switch (r.Foco) {
        case G::TFoco::Forma: PgtoFocus(cbPgtoNfe); break;
        case G::TFoco::Valor: PgtoFocus(edtPgtoValor); break;
        case G::TFoco::Vencimento: PgtoFocus(edtPgtoVencimento); break;
        case G::TFoco::Administradora: PgtoFocus(cbAdmCartao); break;
        case G::TFoco::Bandeira: PgtoFocus(cbBandeira); break;
        case G::TFoco::Autorizacao: PgtoFocus(edtPgtoAutorizacao); break;
        case G::TFoco::Nenhum: break;
        }
        return;
    }
    const int adm = cbAdmCartao->ItemIndex();
    // Built before any input is cleared below, so the clearing affects only the screen. A missing
    // administrator or brand goes in as empty text.
    const G::TLinha row{tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(),
                        e.Forma,
                        e.Valor,
                        adm >= 0 && adm < AdmCartaoCnpj.size() ? AdmCartaoCnpj.at(adm) : QString(),
                        cbBandeira->ItemIndex() >= 0 ? cbBandeira->Text().left(2) : QString(),
                        edtPgtoAutorizacao->Text(),
                        edtPgtoVencimento->Text()};
    if (!G::FormaCartao(e.Forma)) {
        cbAdmCartao->SetItemIndex(-1);
        cbBandeira->SetItemIndex(-1);
        edtPgtoAutorizacao->SetText(QString());
    }
    if (!G::FormaVencimento(e.Forma)) edtPgtoVencimento->SetText(QString());
    if (!tbPgtoNfe->Active()) tbPgtoNfe->Open();
    tbPgtoNfe->Append();
    CampoGravaTodos(tbPgtoNfe, G::Linha(row));
    tbPgtoNfe->Post();
    // Comes after the post, so the new row is in the total, and it empties the inputs the row was
    // built from.
    SomaPgto();
    PgtoFocus(cbPgtoNfe);
}

void TcadVendaF::btnPgtoNovoClick(TObject*)
{
    AbreCadastroCliente(QVariant(), nullptr);
    // Read again after the registration, so that a newly registered administrator can be picked.
    AdmCartao();
}

// Serves both the menu and the Delete key. The key does not pass through the menu's enabling, so
// the test for a row is repeated here. Any answer but yes keeps the row.
void TcadVendaF::mnuPgtoExcluirClick(TObject*)
{
    if (!tbPgtoNfe->Active() || tbPgtoNfe->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir?"), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("ATENÇÃO"), {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
        return;
    tbPgtoNfe->Delete();
    SomaPgto();
}

void TcadVendaF::gridPgtoNfeKeyDown(TObject* Sender, Word& Key, TShiftState)
{
    if (Key != VK_DELETE) return;
    // Cleared before the editing test, so the grid does not act on the key by itself even when the
    // document is only being viewed.
    Key = 0;
    if (!HeaderEditing()) return;
    mnuPgtoExcluirClick(Sender);
}
