// The point-of-sale screen's header and delivery fields: the table, comanda and seller fields,
// keeping the seller, the return mark, the identification and delivery focus order, the sale
// date, the delivery customer search, the phone lookup and the neighbourhood choice.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/controls/TecladoNumericoU.h"
#include "core/principalU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadBairroU.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoMesas.h"
#include "pos/cadVendaMercadoRulesCampos.h"
#include "pos/cadVendaMercadoU.h"
#include "pos/cadVendasTelefoneU.h"

#include <QThread>

using namespace cadVendaMercadoRules;
namespace D = cadVendaMercadoDados;

namespace {

constexpr TColor kTableText = 13986304; // blue text of the table field
constexpr TColor kChangeDisabled = 16751415;
constexpr TColor kSellerText = 13986304;

TQuery* MakeFieldQuery(TDatabase* db, const char* name)
{
    auto* q = new TQuery(db);
    q->Name = QString::fromLatin1(name);
    return q;
}

using F = TcadVendaMercadoF;
// The members bound to the controls of cadVendaMercadoUCampos.dfm.
const vcl::TFieldEntry<F> kFieldComponents[] = {
    VCL_FIELD(F, Shape27),      VCL_FIELD(F, suiDBGrid1),      VCL_FIELD(F, suiDBEdit8),  VCL_FIELD(F, suiDBEdit6),
    VCL_FIELD(F, FlatButton22), VCL_FIELD(F, FlatButton26),    VCL_FIELD(F, suiDBEdit4),  VCL_FIELD(F, editBairro),
    VCL_FIELD(F, FlatButton2),  VCL_FIELD(F, suiDBComboBox10), VCL_FIELD(F, suiDBEdit10), VCL_FIELD(F, suiDBEdit5),
    VCL_FIELD(F, suiDBEdit7),   VCL_FIELD(F, gridPesq),        VCL_FIELD(F, Label19),
};

// The touch station's numeric keypad, shown as a dialog of the screen: its text.
QString KeypadText(TcadVendaMercadoF& form)
{
    TcadVendaMercadoF::TDialogMark mark(form);
    TTecladoNumericoF keypad(&form);
    keypad.ShowModal();
    return keypad.FlatEdit1->Text();
}

// The keypad's number into a column of the sale row; a text that is no whole number clears it.
void SetNumberFromKeypad(TcadVendaMercadoF& form, const char* column)
{
    const std::optional<qint64> n = ComandaCardNumber(KeypadText(form));
    TTable* sale = form.tbVendaMercado;
    if (sale->State() == dsBrowse) sale->Edit();
    if (n) sale->FieldByName(QString::fromLatin1(column))->SetAsInteger(int(*n));
    else sale->FieldByName(QString::fromLatin1(column))->Clear();
}

} // namespace

// ---- Components ---------------------------------------------------------------------------------

void TcadVendaMercadoF::CreateFieldComponents()
{
    TDatabase* db = BancoDefault;
    qryVendedores = MakeFieldQuery(db, "qryVendedores");
    qryVendedores->SQL.Add(
        QStringLiteral("select funcionario.cod_funcionario,funcionario.nm_funcionario from funcionario"));
    qryVendedores->SQL.Add(QStringLiteral("where funcionario.func_status='ATIVO'"));
    qryVendedores->SQL.Add(QStringLiteral("order by 2"));
    dsVendedores = new TDataSource(qryVendedores);
    qryPesq = MakeFieldQuery(db, "qryPesq");
    dsPesq = new TDataSource(qryPesq);
    vcl::NameComponent(this, QStringLiteral("dsVendedores"), dsVendedores);
    vcl::NameComponent(this, QStringLiteral("dsPesq"), dsPesq);
    // The seller's frame and list, the delivery panel's fields and the customer's limit.
    vcl::LoadFormFile(this, nullptr, QStringLiteral(":/forms/pos/cadVendaMercadoUCampos.dfm"));
    vcl::BindFields(*this, kFieldComponents);
    // The seller's frame lies under the fields it frames.
    Shape27->lower();
    // Label17 lists the last sales to the phone, under the delivery fields.
    Label17->setParent(Panel27);
    Label17->SetBounds(8, 180, 610, 18);
    // The play-area branch waits for the timer's screen.
    if (Empresa(QStringLiteral("EMPRESA_KIDS")) == QLatin1String("S"))
        FlatButton2Digital->SetEnabled(PrincipalScreens::Available(QStringLiteral("TcadTemporizadorF")));
    UnifyPause = [] { QThread::msleep(500); };
}

void TcadVendaMercadoF::DestroyFieldComponents()
{
    delete dsVendedores;
    delete dsPesq;
    for (TDataSet* d : std::initializer_list<TDataSet*>{qryVendedores, qryPesq}) delete d;
}

void TcadVendaMercadoF::WireFields()
{
    suiDBEdit1->OnEnter = [this](TObject* s) { suiDBEdit1Enter(s); };
    suiDBEdit1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBEdit1KeyDown(s, k, sh); };
    suiDBEdit1->OnKeyPress = [this](TObject* s, QChar& k) { suiDBEdit1KeyPress(s, k); };
    suiDBEdit1->OnExit = [this](TObject* s) { suiDBEdit1Exit(s); };
    suiDBEdit1->OnClick = [this](TObject* s) { suiDBEdit1Click(s); };
    suiDBEdit9->OnEnter = [this](TObject* s) { suiDBEdit9Enter(s); };
    suiDBEdit9->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBEdit9KeyDown(s, k, sh); };
    suiDBEdit9->OnKeyPress = [this](TObject* s, QChar& k) { suiDBEdit9KeyPress(s, k); };
    suiDBEdit9->OnExit = [this](TObject* s) { suiDBEdit9Exit(s); };
    suiDBEdit9->OnClick = [this](TObject* s) { suiDBEdit9Click(s); };
    suiEdit2->OnEnter = [this](TObject* s) { suiEdit2Enter(s); };
    suiEdit2->OnChange = [this](TObject* s) { suiEdit2Change(s); };
    suiEdit2->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiEdit2KeyDown(s, k, sh); };
    suiEdit2->OnKeyPress = [this](TObject* s, QChar& k) { suiEdit2KeyPress(s, k); };
    suiEdit2->OnExit = [this](TObject* s) { suiEdit2Exit(s); };
    suiEdit2->OnClick = [this](TObject* s) { suiEdit2Click(s); };
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    suiDBGrid1->OnDblClick = [this](TObject* s) { suiDBGrid1DblClick(s); };
    suiDBEdit3->OnEnter = [this](TObject* s) { suiDBEdit3Enter(s); };
    suiDBEdit3->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBEdit3KeyDown(s, k, sh); };
    suiDBEdit3->OnExit = [this](TObject* s) { suiDBEdit3Exit(s); };
    suiDBEdit4->OnExit = [this](TObject* s) { suiDBEdit4Exit(s); };
    suiDBEdit5->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBEdit5KeyDown(s, k, sh); };
    suiDBEdit6->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBEdit6KeyDown(s, k, sh); };
    suiDBEdit6->OnKeyPress = [this](TObject* s, QChar& k) { suiDBEdit2KeyPress(s, k); };
    suiDBEdit6->OnExit = [this](TObject* s) { suiDBEdit6Exit(s); };
    suiDBEdit7->OnEnter = [this](TObject* s) { suiDBEdit7Enter(s); };
    suiDBEdit7->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBEdit7KeyDown(s, k, sh); };
    FlatButton22->OnClick = [this](TObject* s) { FlatButton22Click(s); };
    suiCheckBox2->OnClick = [this](TObject* s) { suiCheckBox2Click(s); };
    suiCheckBox4->OnClick = [this](TObject* s) { suiCheckBox4Click(s); };
    suiCheckBox5->OnClick = [this](TObject* s) { suiCheckBox4Click(s); };
    FlatEdit1->OnEnter = [this](TObject* s) { FlatEdit1Enter(s); };
    FlatEdit1->OnChange = [this](TObject* s) { FlatEdit1Change(s); };
    FlatEdit1->OnExit = [this](TObject* s) { FlatEdit1Exit(s); };
    gridPesq->OnDblClick = [this](TObject* s) { gridPesqDblClick(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    FlatButton26->OnClick = [this](TObject* s) { FlatButton26Click(s); };
    FlatButton3->OnClick = [this](TObject* s) { FlatButton3Click(s); };
    FlatButton2Digital->OnClick = [this](TObject* s) { FlatButton2DigitalClick(s); };
}

// ---- Table field --------------------------------------------------------------------------------

void TcadVendaMercadoF::suiDBEdit1Enter(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = true;
    SavedSaleDate = FlatEdit1->Text();
    LastTable = tbVendaMercado->Active() && !tbVendaMercado->IsEmpty()
                    ? tbVendaMercado->FieldByName(QStringLiteral("NOTA_MESA"))->AsInteger()
                    : 0;
    suiDBEdit1->SetColor(clYellow);
    suiDBEdit1->Font().SetColor(kTableText);
}

void TcadVendaMercadoF::suiDBEdit1KeyPress(TObject*, QChar& Key)
{
    if (!TableKeyPasses(Key, suiEdit1->Text())) Key = QChar(0);
}

void TcadVendaMercadoF::suiDBEdit1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (dadosF) dadosF->KeepEnterKey = true;
    if ((Key == VK_ESCAPE || Key == VK_RETURN) && TableTextIsBarcode(suiDBEdit1->Text())) {
        const QString code = suiDBEdit1->Text().trimmed();
        // The number never becomes a table: the sale row forgets it before the next sale.
        if (tbVendaMercado->State() == dsEdit) tbVendaMercado->Cancel();
        barra();
        suiEdit1->SetText(code);
        suiDBEdit2->SetText(QStringLiteral("1"));
        MarkPrinted = false;
        AdicionaProduto();
        Key = 0;
        return;
    }
    if (Key == VK_ESCAPE || Key == VK_LEFT) {
        suiEdit1->SetFocus();
        Key = 0;
    } else if (Key == VK_RETURN || Key == VK_RIGHT) {
        if (suiDBEdit9->Visible() && suiDBEdit9->Text().isEmpty()) suiDBEdit9->SetFocus();
        else if (!suiEdit2->isEnabled()) suiDBEdit2->SetFocus();
        else if (suiCheckBox5->Checked() && !suiEdit2->Text().isEmpty()) {
            suiEdit1->SetFocus();
            suiEdit1->SetColor(clYellow);
            suiEdit1->SelectAll();
        } else {
            suiEdit2->SetFocus();
            suiEdit2->SetColor(clYellow);
            suiEdit2->SelectAll();
        }
        Key = 0;
    }
}

void TcadVendaMercadoF::suiDBEdit1Click(TObject*)
{
    if (Station(QStringLiteral("ECF_TOUCH")) != QLatin1String("S")) return;
    SetNumberFromKeypad(*this, "NOTA_MESA");
    suiDBEdit1Exit(suiDBEdit1);
}

void TcadVendaMercadoF::suiDBEdit1Exit(TObject*)
{
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    TField* mesa = tbVendaMercado->FieldByName(QStringLiteral("NOTA_MESA"));
    auto clearTable = [this, mesa] {
        if (tbVendaMercado->State() == dsBrowse) tbVendaMercado->Edit();
        mesa->Clear();
    };
    auto restoreDate = [this] {
        if (!SavedSaleDate.isEmpty() && SavedSaleDate != rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), rtl::Date())) {
            FlatEdit1->SetText(SavedSaleDate);
            SavedSaleDate.clear();
        }
    };
    try {
        // Unprinted lines keep the operator on the sale.
        if (mesa->AsInteger() != LastTable && VerificaSeFoiImpresso()) {
            if (tbVendaMercado->State() == dsBrowse) tbVendaMercado->Edit();
            if (LastTable == 0) mesa->Clear();
            else mesa->SetAsInteger(LastTable);
            FocusTableField();
            return;
        }
        // The comanda limit of the station.
        const QString text = suiDBEdit1->Text().trimmed();
        const QString refusal = ComandaLimitRefusal(MaxComanda, DBRadioGroup1->ItemIndex() == 3, text);
        if (!refusal.isEmpty()) {
            {
                TDialogMark mark(*this);
                MessageDlg(refusal, mtError, {mbOK});
            }
            clearTable();
            FocusTableField();
            return;
        }
        // A card number of 8 characters is read as its first 7.
        const QString typed = CutComanda(text);
        if (typed != text && !Numbered()) {
            if (tbVendaMercado->State() == dsBrowse) tbVendaMercado->Edit();
            mesa->SetAsInteger(typed.toInt());
        }
        LookupTable = ComandaCardNumber(typed).value_or(0);
        // A registered comanda card is no table.
        if (TableKind == QLatin1String("P")) {
            const std::optional<qint64> card = ComandaCardNumber(typed);
            if (const std::optional<QString> kind =
                    card ? D::RegisteredComandaKind(*BancoDefault, *card) : std::nullopt) {
                FocusTableField();
                {
                    TDialogMark mark(*this);
                    MessageDlg(QStringLiteral("COMANDA JÁ CADASTRADA COMO ") + *kind + QStringLiteral("!"), mtWarning,
                               {mbOK});
                }
                clearTable();
                return;
            }
        }
        // Numbered bills: an empty field reloads the station's own open sale.
        suiDBEdit1->SetColor(clWhite);
        suiDBEdit1->Font().SetColor(kTableText);
        TableReloadRequest = false;
        if (Numbered() && text.isEmpty()) {
            TableReloadRequest = true;
            CarregaItens();
            return;
        }
        if (Numbered() && tbVendaMercado->State() == dsEdit)
            mesa->SetAsInteger(tbVendaMercado->FieldByName(QStringLiteral("NF"))->AsInteger());
        LookupTable = mesa->AsInteger();
        if (!tbItens->Active()) tbItens->Open();
        const bool changed = mesa->AsInteger() != LastTable;
        // A numbered sale closed meanwhile.
        if (Numbered() && changed) {
            if (D::NumberedSaleClosed(*BancoDefault, tbVendaMercado->FieldByName(QStringLiteral("NF"))->AsInteger())) {
                {
                    TDialogMark mark(*this);
                    MessageDlg(QStringLiteral("Venda já encerrada!"), mtWarning, {mbOK});
                }
                LookupTable = 0;
                if (tbVendaMercado->State() == dsEdit) tbVendaMercado->Cancel();
                qryConsultaVendaAberta->Close();
                qryConsultaVendaAberta->Open();
                CarregaItens();
                return;
            }
        }
        // The typed table's open sale.
        if (changed) {
            const bool noLines = tbItens->IsEmpty();
            CancelPendingLine();
            if (noLines && tbVendaMercado->State() == dsEdit) tbVendaMercado->Cancel();
            try {
                qryConsultaVendaAberta->Close();
                qryConsultaVendaAberta->Open();
                CarregaItens();
                if (tbVendaMercado->State() == dsEdit) tbVendaMercado->Post();
                // The focus moves once the loaded sale has settled.
                Timer2->SetEnabled(true);
            } catch (const rtl::EAbort&) {
                throw;
            } catch (const std::exception&) {
                if (noLines) throw;
                barra();
            }
            if (noLines) return;
        }
        // The line's seller follows the bill.
        if (Empresa(QStringLiteral("EMPRESA_COMISSAO_PDV")) == QLatin1String("S") &&
            tbVendaMercado->State() != dsBrowse && tbItens->Active() && !tbItens->IsEmpty()) {
            tbVendaMercado->FieldByName(QStringLiteral("ULTIMOFUC_COMMISSAO1"))
                ->SetAsInteger(tbItens->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger());
            tbVendaMercado->FieldByName(QStringLiteral("ULTIMOFUC_BONUS1"))
                ->SetAsInteger(tbItens->FieldByName(QStringLiteral("COD_FUNCIONARIO_BONUS"))->AsInteger());
        }
        restoreDate();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        suiDBEdit2->SetText(QStringLiteral("1"));
        if (tbVendaMercado->State() != dsBrowse) tbVendaMercado->Cancel();
        qryConsultaVendaAberta->Close();
        qryConsultaVendaAberta->Open();
        CarregaItens();
        restoreDate();
    }
}

// ---- Comanda field ------------------------------------------------------------------------------

void TcadVendaMercadoF::suiDBEdit9Enter(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = true;
    suiDBEdit9->SetColor(clYellow);
}

void TcadVendaMercadoF::suiDBEdit9Exit(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
    suiDBEdit9->SetColor(clWhite);
}

void TcadVendaMercadoF::suiDBEdit9KeyPress(TObject*, QChar& Key)
{
    if (!ComandaKeyPasses(Key)) Key = QChar(0);
}

void TcadVendaMercadoF::suiDBEdit9KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN || Key == VK_RIGHT) {
        Key = 0;
        if (!suiEdit1->Text().trimmed().isEmpty()) {
            MarkPrinted = false;
            AdicionaProduto();
            suiEdit1->SetFocus();
            suiEdit1->SetColor(clYellow);
        } else if (suiEdit2->Visible() && suiEdit2->isEnabled()) {
            if (Empresa(QStringLiteral("SOMENTEMESA")) == QLatin1String("S") && suiDBEdit1->Text().isEmpty())
                FocusTableField();
            else suiEdit2->SetFocus();
        } else {
            suiDBEdit2->SetFocus();
        }
    } else if (Key == VK_ESCAPE || Key == VK_LEFT) {
        Key = 0;
        FocusTableField();
    }
}

void TcadVendaMercadoF::suiDBEdit9Click(TObject*)
{
    if (Station(QStringLiteral("ECF_TOUCH")) != QLatin1String("S")) return;
    SetNumberFromKeypad(*this, "NOTA_MESACOMANDA");
    suiDBEdit9Exit(suiDBEdit9);
}

// ---- Seller field -------------------------------------------------------------------------------

void TcadVendaMercadoF::suiEdit2Enter(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = true;
    suiEdit2->SetColor(clYellow);
    suiEdit2->Font().SetColor(clBlack);
    suiEdit1->SetColor(clWhite);
    Shape27->SetBrushColor(clYellow);
    Label42->Font().SetColor(clBlack);
    qryVendedores->Close();
    qryVendedores->Open();
}

void TcadVendaMercadoF::suiEdit2Change(TObject*)
{
    const QString code = suiEdit2->Text().trimmed();
    const bool has = !code.isEmpty();
    Label42->SetVisible(has);
    suiCheckBox5->SetVisible(has || suiCheckBox5->Checked());
    Shape27->SetVisible(has);
    if (!has) {
        Label42->SetCaption(QString());
        return;
    }
    QString name;
    try {
        if (const std::optional<qint64> n = ComandaCardNumber(code)) name = D::SellerName(*BancoDefault, *n);
    } catch (const std::exception&) {
        name.clear();
    }
    Label42->SetCaption(name.isEmpty() ? QStringLiteral("NÃO ENCONTRADO") : name);
}

void TcadVendaMercadoF::suiEdit2KeyPress(TObject*, QChar& Key)
{
    if (!SellerKeyPasses(Key, suiEdit1->Text())) Key = QChar(0);
}

void TcadVendaMercadoF::suiEdit2KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_DOWN || Key == VK_NEXT) {
        Key = 0;
        suiDBGrid1->SetVisible(true);
        suiDBGrid1->raise();
        suiDBGrid1->SetFocus();
    } else if (Key == VK_ESCAPE || Key == VK_LEFT) {
        Key = 0;
        if (suiDBEdit9->Visible()) suiDBEdit9->SetFocus();
        else if (suiDBEdit1->isEnabled() && suiDBEdit1->Visible()) {
            FocusTableField();
        } else suiEdit1->SetFocus();
    } else if (Key == VK_RETURN || Key == VK_RIGHT) {
        Key = 0;
        suiDBEdit2->SetFocus();
    }
}

void TcadVendaMercadoF::suiEdit2Exit(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
    suiEdit2->SetColor(clWhite);
    suiEdit2->Font().SetColor(kSellerText);
    Shape27->SetBrushColor(clWhite);
    Label42->Font().SetColor(kSellerText);
    if (!suiDBGrid1->hasFocus()) {
        suiDBGrid1->SetVisible(false);
        qryVendedores->Close();
    }
}

void TcadVendaMercadoF::suiEdit2Click(TObject*)
{
    if (Station(QStringLiteral("ECF_TOUCH")) != QLatin1String("S")) return;
    suiEdit2->SetText(KeypadText(*this));
    ReturnFocus();
}

void TcadVendaMercadoF::suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState)
{
    if (Key != VK_RETURN) return;
    Key = 0;
    suiDBGrid1DblClick(Sender);
}

void TcadVendaMercadoF::suiDBGrid1DblClick(TObject*)
{
    if (!qryVendedores->Active() || qryVendedores->IsEmpty()) return;
    const QString code = qryVendedores->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsString();
    suiDBGrid1->SetVisible(false);
    suiEdit2->SetText(code);
    qryVendedores->Close();
    suiDBEdit2->SetFocus();
}

// ---- Keeping the seller and the return mark -------------------------------------------------------

void TcadVendaMercadoF::suiCheckBox4Click(TObject*)
{
    const bool keep = suiCheckBox5->Checked();
    D::KeepSeller(dadosF ? dadosF->WorkingFolder() : QString(), keep ? suiEdit2->Text() : QString(),
                  keep ? Label42->Caption() : QString());
    suiEdit2->SetEnabled(!keep);
    ReturnFocus();
}

void TcadVendaMercadoF::suiCheckBox2Click(TObject*)
{
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    if (tbVendaMercado->State() == dsBrowse) tbVendaMercado->Edit();
    const bool ret = suiCheckBox2->Checked();
    tbVendaMercado->FieldByName(QStringLiteral("STATUS"))
        ->SetAsString(ret ? QStringLiteral("DEVOLUÇÃO") : QStringLiteral("NORMAL"));
    tbVendaMercado->FieldByName(QStringLiteral("COD_CFOP"))
        ->SetAsString(Empresa(ret ? QStringLiteral("COD_CFOP_DEV_VENDA_DENTRO") : QStringLiteral("COD_CFOP")));
    tbVendaMercado->Post();
    ReturnFocus();
}

// ---- Identification and delivery focus ----------------------------------------------------------

void TcadVendaMercadoF::suiDBEdit3Enter(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = true;
}

void TcadVendaMercadoF::suiDBEdit3Exit(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
}

void TcadVendaMercadoF::suiDBEdit3KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        if (Panel27->Visible()) suiDBEdit6->SetFocus();
        else suiEdit1->SetFocus();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        suiEdit1->SetFocus();
    }
}

void TcadVendaMercadoF::suiDBEdit4Exit(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
}

void TcadVendaMercadoF::suiDBEdit5KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        suiDBEdit7->SetFocus();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        if (suiDBEdit10->isEnabled()) suiDBEdit10->SetFocus();
        else suiDBComboBox10->SetFocus();
    }
}

void TcadVendaMercadoF::suiDBEdit6KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        suiDBEdit4->SetFocus();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        suiDBEdit8->SetFocus();
    }
}

void TcadVendaMercadoF::suiDBEdit7Enter(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = true;
}

void TcadVendaMercadoF::suiDBEdit7KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        suiEdit1->SetFocus();
        suiEdit1->SetColor(clYellow);
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        suiDBEdit5->SetFocus();
    }
}

// ---- Sale date ----------------------------------------------------------------------------------

void TcadVendaMercadoF::FlatEdit1Enter(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
}

void TcadVendaMercadoF::FlatEdit1Change(TObject*) { suiCheckBox1->SetChecked(false); }

void TcadVendaMercadoF::FlatEdit1Exit(TObject*)
{
    suiCheckBox1->SetChecked(true);
    ReturnFocus();
}

// ---- Delivery customer search -------------------------------------------------------------------

void TcadVendaMercadoF::FlatButton22Click(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
    int code = -1;
    {
        TDialogMark mark(*this);
        TcadBuscaClienteF search(this, BancoDefault);
        search.ShowModal();
        code = search.CustomerCode;
    }
    if (code < 1) {
        Panel27->SetVisible(false);
    } else if (tbVendaMercado->Active() && !tbVendaMercado->IsEmpty()) {
        // The customer's row as the register keeps it (the lookup hands over its code).
        const std::optional<D::TDeliveryCustomer> c = D::DeliveryCustomer(*BancoDefault, code);
        auto set = [this](const char* n, const QString& v) {
            tbVendaMercado->FieldByName(QString::fromLatin1(n))->SetAsString(v);
        };
        NextCustomer = code;
        if (tbVendaMercado->State() == dsBrowse) tbVendaMercado->Edit();
        set("NOTA_IDENTIFICACAO", QString());
        set("VENDA_ENTREGAR_LOCAL", QString());
        set("VENDA_ENTREGAR_TELEFONE", QString());
        if (c) {
            set("NOTA_IDENTIFICACAO", c->Name);
            set("VENDA_ENTREGAR_LOCAL", c->Address);
            set("VENDA_ENTREGAR_TELEFONE", c->Phone);
            suiDBEdit6->SetText(c->Phone);
            Label7->SetCaption(c->Name);
        }
        tbVendaMercado->FieldByName(QStringLiteral("COD_CLIENTE"))->SetAsInteger(code);
        tbVendaMercado->Post();
        Panel27->SetVisible(true);
    }
    tbVendaMercadoAfterScroll(tbVendaMercado);
    if (dadosF) dadosF->KeepEnterKey = true;
    ReturnFocus();
}

// ---- Phone lookup -------------------------------------------------------------------------------

void TcadVendaMercadoF::SetChangeFieldState()
{
    const bool cash =
        suiDBComboBox10->Text() == QLatin1String("DINHEIRO") ||
        tbVendaMercado->FieldByName(QStringLiteral("NOTA_FORMAPGTO_ENTREGA"))->AsString() == QLatin1String("DINHEIRO");
    suiDBEdit10->SetEnabled(cash);
    suiDBEdit10->SetColor(cash ? clWhite : kChangeDisabled);
}

void TcadVendaMercadoF::ApplyNeighbourhoodFromSale()
{
    const int bairro = tbVendaMercado->FieldByName(QStringLiteral("BAIRRO_CODIGO"))->AsInteger();
    if (bairro <= 0) return;
    LookupKind = QStringLiteral("BAIRRO");
    SelectNeighbourhood(QString::number(bairro));
    if (!qryPesq->IsEmpty()) gridPesqDblClick(gridPesq);
}

void TcadVendaMercadoF::suiDBEdit6Exit(TObject*)
{
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    if (dadosF) dadosF->KeepEnterKey = false;
    FlatButton26->SetVisible(false);
    auto field = [this](const char* n) { return tbVendaMercado->FieldByName(QString::fromLatin1(n)); };
    const QString phone = suiDBEdit6->Text();
    if (tbVendaMercado->State() == dsBrowse) tbVendaMercado->Edit();
    field("VENDA_ENTREGAR_TELEFONE")->SetAsString(phone);
    if (PhoneDigits(phone) < 7) {
        tbVendaMercado->Post();
        Label17->SetCaption(QString());
        return;
    }
    const TPhoneForms phones = PhoneForms(phone);
    const int sale = CurrentSale();
    auto ask = [this](const QString& address) {
        TDialogMark mark(*this);
        return MessageDlg(AddressQuestion(address), mtInformation, {mbYes, mbNo}, QStringLiteral("Informação")) ==
               mrYes;
    };
    auto applyNeighbourhood = [&](int code, const QString& name) {
        if (code <= 0) return;
        field("BAIRRO_CODIGO")->SetAsInteger(code);
        field("BAIRRO_NOME")->SetAsString(name);
        const auto change = editBairro->OnChange;
        editBairro->OnChange = nullptr;
        editBairro->SetText(name);
        editBairro->OnChange = change;
    };
    if (const std::optional<D::TLastDelivery> last = D::LastDelivery(*BancoDefault, phones, sale)) {
        if (ask(last->Place)) {
            if (field("NOTA_IDENTIFICACAO")->AsString().isEmpty())
                field("NOTA_IDENTIFICACAO")->SetAsString(last->Identification);
            field("VENDA_ENTREGAR_LOCAL")->SetAsString(last->Place);
            field("VENDA_ENTREGAR_PARA")->SetAsString(last->PaidBy);
            field("VENDA_ENTREGAR_OBS")->Clear();
            applyNeighbourhood(last->Neighbourhood, last->NeighbourhoodName);
            field("NOTA_FORMAPGTO_ENTREGA")->SetValue(last->Payment);
            field("NOTA_TROCOPARA")->SetValue(last->PaidFor);
            field("NOTA_TROCOPARA2")->SetAsFloat(0);
            SetChangeFieldState();
            ApplyNeighbourhoodFromSale();
            suiEdit1->SetFocus();
        } else if (field("NOTA_IDENTIFICACAO")->AsString().isEmpty()) {
            suiDBEdit3->SetFocus();
        } else {
            suiDBEdit4->SetFocus();
        }
    } else if (const std::optional<D::TPhoneCustomer> known = D::PhoneCustomer(*BancoDefault, phones);
               known && field("NOTA_IDENTIFICACAO")->AsString().isEmpty() && ask(known->Address)) {
        field("NOTA_IDENTIFICACAO")->SetAsString(known->Name);
        field("VENDA_ENTREGAR_LOCAL")->SetAsString(known->Address);
        applyNeighbourhood(known->Neighbourhood, known->NeighbourhoodName);
        SetChangeFieldState();
        ApplyNeighbourhoodFromSale();
        suiEdit1->SetFocus();
    }
    if (tbVendaMercado->State() != dsBrowse) tbVendaMercado->Post();
    const QList<TLastSale> sales = D::LastSalesToPhone(*BancoDefault, phones, sale);
    Label17->SetCaption(LastSalesText(sales));
    FlatButton26->SetVisible(!sales.isEmpty());
}

// ---- Neighbourhoods -----------------------------------------------------------------------------

void TcadVendaMercadoF::SelectNeighbourhood(const QString& search)
{
    const D::TLookupStatement select =
        D::NeighbourhoodLookup(search, Empresa(QStringLiteral("EMPRESA_CONT_COD_IBGE")).trimmed());
    qryPesq->Close();
    qryPesq->SQL.Clear();
    for (const QString& line : select.Sql) qryPesq->SQL.Add(line);
    for (const auto& param : select.Params) qryPesq->ParamByName(param.first).SetValue(param.second);
    qryPesq->Open();
    if (!select.ValueField.isEmpty()) {
        TField* field = qryPesq->FieldByName(select.ValueField);
        field->DisplayFormat = QStringLiteral("###,###,##0.00");
        field->EditFormat = QStringLiteral("########0.00");
    }
}

void TcadVendaMercadoF::gridPesqDblClick(TObject*)
{
    if (!qryPesq->Active() || qryPesq->IsEmpty() || LookupKind != QLatin1String("BAIRRO")) return;
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    const int code = qryPesq->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
    const QString name = qryPesq->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    const double fee = qryPesq->FieldByName(QStringLiteral("BAIRRO_VLTAXA"))->AsFloat();
    gridPesq->SetVisible(false);
    if (!tbItens->Active()) tbItens->Open();
    ChosenBairro = code;
    if (tbVendaMercado->State() == dsBrowse) tbVendaMercado->Edit();
    tbVendaMercado->FieldByName(QStringLiteral("BAIRRO_CODIGO"))->SetAsInteger(code);
    tbVendaMercado->FieldByName(QStringLiteral("BAIRRO_NOME"))->SetAsString(name);
    tbVendaMercado->Post();
    const auto change = editBairro->OnChange;
    editBairro->OnChange = nullptr;
    editBairro->SetText(name);
    editBairro->OnChange = change;
    bool addFee = false;
    {
        TDialogMark mark(*this);
        addFee = MessageDlg(QStringLiteral("Deseja lançar a taxa de entrega?"), mtConfirmation, {mbYes, mbNo}) == mrYes;
    }
    const QString feeProduct = Empresa(QStringLiteral("COD_PRODUTO_TAXA"));
    if (addFee && !feeProduct.trimmed().isEmpty()) {
        const QString code0 = D::ProductCode(*BancoDefault, feeProduct.toInt());
        const QString keepCode = suiEdit1->Text(), keepQty = suiDBEdit2->Text();
        suiEdit1->SetText(code0);
        suiDBEdit2->SetText(QStringLiteral("1"));
        UsePresetPrice = true;
        PresetPrice = rtl::Currency(fee);
        struct TReset {
            TcadVendaMercadoF* f;
            ~TReset() { f->UsePresetPrice = false; }
        } reset{this};
        MarkPrinted = false;
        AdicionaProduto();
        suiEdit1->SetText(keepCode.isEmpty() ? QString() : keepCode);
        suiDBEdit2->SetText(keepQty.isEmpty() ? QStringLiteral("1") : keepQty);
    } else {
        UsePresetPrice = false;
        PresetPrice = rtl::Currency();
    }
    if (!tbVendaMercado->FieldByName(QStringLiteral("VENDA_ENTREGAR_LOCAL"))->AsString().trimmed().isEmpty())
        suiDBComboBox10->SetFocus();
    else suiDBEdit4->SetFocus();
}

void TcadVendaMercadoF::FlatButton2Click(TObject*)
{
    // The register opens on the company's municipality.
    TDialogMark mark(*this);
    TcadBairroF neighbourhoods(this, BancoDefault);
    neighbourhoods.CityIbgeCode = Empresa(QStringLiteral("EMPRESA_CONT_COD_IBGE")).trimmed().toInt();
    neighbourhoods.ShowModal();
}

void TcadVendaMercadoF::FlatButton26Click(TObject*)
{
    TDialogMark mark(*this);
    TcadVendasTelefoneF history(this, BancoDefault);
    history.PhoneText = suiDBEdit6->Text();
    history.ShowModal();
}

// ---- Unprinted lines ----------------------------------------------------------------------------

bool TcadVendaMercadoF::VerificaSeFoiImpresso()
{
    if (LineOfBusiness() != QLatin1String("LANCHONETE")) return false;
    const QString printer = Station(QStringLiteral("ECF_IMPRESSORA_NFCE")).trimmed();
    if (printer.isEmpty() || printer.toUpper() == QLatin1String("NENHUMA")) return false;
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return false;
    const QString kind = tbVendaMercado->FieldByName(QStringLiteral("VENDA_ENTREGAR"))->AsString();
    if (kind == QLatin1String("N")) return false;
    if (cadVendaMercadoMesas::UnprintedLines(*BancoDefault, CurrentSale()) == 0) return false;
    TDialogMark mark(*this);
    return MessageDlg(QStringLiteral("NÃO IMPRESSO! Deseja sair sem imprimir?"), mtConfirmation, {mbYes, mbNo}) !=
           mrYes;
}
