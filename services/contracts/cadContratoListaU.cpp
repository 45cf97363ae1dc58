/*
 * Shows the stored contracts of one template and opens the filling screen, blank for a new
 * contract or loaded from the current row. The opener has to set ContratoId, Modelo and Campos
 * before showing the form, because FormShow queries with that id at once. Both buttons build a
 * TcadImprimeContratoF, give it the template through CriaCampos, run it modally and then reopen
 * the list to pick up what was recorded. A template without contracts leads straight to the
 * filling screen, and if the list is still empty after that the form closes.
 */
#include "services/contracts/cadContratoListaU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/contracts/cadImprimeContratoU.h"

namespace C = ContratoRules;

TcadContratoListaF::TcadContratoListaF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadContratoListaF"));
    SetCaption(QStringLiteral("Lista de Contratos Impressos"));
    SetClientSize(800, 460);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    qryLista = new TQuery(db_);
    // "order by 1" sorts by the first selected column, the creation moment, so that column has to
    // stay in front. usuarios is joined twice, for the user who created the contract and the one
    // who last produced it again.
    qryLista->SQL.SetText(
        QStringLiteral("select cad_contratoitem.contratoitem_datahora, clientes.nome_razao, usuarios.login, "
                       "usuarios2.login as login2, cad_contratoitem.* from cad_contratoitem "
                       "left join clientes on (cad_contratoitem.cod_cliente = clientes.cod_cliente) "
                       "left join usuarios on (cad_contratoitem.usuario_codigo = usuarios.codigo) "
                       "left join usuarios usuarios2 on (cad_contratoitem.usuario_codigo2 = usuarios2.codigo) "
                       "where cad_contratoitem.contrato_id = :pID order by 1 desc"));
    dsLista = new TDataSource(qryLista);
    DBGrid1 = vcl::Make<TDBGrid>(this, QStringLiteral("DBGrid1"), {0, 0, 800, 410});
    DBGrid1->SetDataSource(dsLista);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions((DBGrid1->Options() | dgRowSelect) & ~dgEditing);
    DBGrid1->AddColumn(QStringLiteral("CONTRATOITEM_DATAHORA"), QStringLiteral("Data/Hora"), 140);
    DBGrid1->AddColumn(QStringLiteral("NOME_RAZAO"), QStringLiteral("Cliente/Fornecedor"), 260);
    DBGrid1->AddColumn(QStringLiteral("LOGIN"), QStringLiteral("Usuário Criou"), 110);
    DBGrid1->AddColumn(QStringLiteral("LOGIN2"), QStringLiteral("Usuário Reimp."), 110);
    DBGrid1->AddColumn(QStringLiteral("CONTRATOITEM_DATAHORA2"), QStringLiteral("Dt./Hr. Reimprimiu"), 140);
    FlatButton1 = vcl::Make<TButton>(this, QStringLiteral("FlatButton1"), QStringLiteral("F5 - Reenprimir Contrato"),
                                     {10, 418, 220, 34});
    FlatButton3 = vcl::Make<TButton>(this, QStringLiteral("FlatButton3"),
                                     QStringLiteral("F6 - Preencher Novo Contrato"), {240, 418, 240, 34});
    Timer1 = new TTimer(this);
    Timer1->SetInterval(10);
    Timer1->SetEnabled(false);
    // Runs once: it switches itself off before closing the form.
    Timer1->OnTimer = [this](TObject*) {
        Timer1->SetEnabled(false);
        Close();
    };
    OnShow = [this](TObject*) { FormShow(); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    FlatButton3->OnClick = [this](TObject* s) { FlatButton3Click(s); };
    // Click goes through the F5 button, so a double click follows the same path as the key; the
    // tests keep it from acting on an empty list.
    DBGrid1->OnDblClick = [this](TObject*) {
        if (qryLista->Active() && !qryLista->IsEmpty() &&
            qryLista->FieldByName(QStringLiteral("CONTRATO_ID"))->AsInteger() > 0)
            FlatButton1->Click();
    };
}

TcadContratoListaF::~TcadContratoListaF()
{
    qryLista->Close();
    // The data source goes before the query it was built on.
    delete dsLista;
    delete qryLista;
}

void TcadContratoListaF::Abre()
{
    // The parameter is set while the query is closed, and opening it again reads rows recorded
    // meanwhile.
    qryLista->Close();
    qryLista->ParamByName(QStringLiteral("pID")).SetAsInteger(ContratoId);
    qryLista->Open();
}

void TcadContratoListaF::FormShow()
{
    Abre();
    if (qryLista->IsEmpty()) {
        FlatButton1->SetEnabled(false);
        // Runs the whole modal filling screen from within the show event; FlatButton3Click then
        // decides whether the list stays open.
        FlatButton3->Click();
    } else {
        FlatButton1->SetEnabled(true);
    }
}

// Has to run before ShowModal: until PreparaCampos names them, the template slots stay locked.
void TcadContratoListaF::CriaCampos(TcadImprimeContratoF& f)
{
    f.Modelo = Modelo;
    f.PreparaCampos(Campos);
}

void TcadContratoListaF::OutrosCampos(TcadImprimeContratoF& f)
{
    auto momento = [this](const char* name) {
        TField* c = qryLista->FieldByName(QLatin1String(name));
        return c->IsNull() ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), c->AsDateTime());
    };
    f.FlatEdit32->SetText(momento("CONTRATOITEM_DATAHORA"));
    // A contract that was never produced again has no second moment, and its field is left
    // untouched.
    if (!qryLista->FieldByName(QStringLiteral("CONTRATOITEM_DATAHORA2"))->IsNull())
        f.FlatEdit2->SetText(momento("CONTRATOITEM_DATAHORA2"));
    f.FlatEdit31->SetText(qryLista->FieldByName(QStringLiteral("CONTRATOITEM_DATA"))->AsString());
    // Loads all fifteen values, also those of slots without a name. They are written back on the
    // next production, although Pairs leaves them out of the document.
    for (int n = 0; n < C::kSlots; ++n)
        f.Campo[size_t(n)]->SetText(
            qryLista->FieldByName(QStringLiteral("CONTRATOITEM_CAMPO%1").arg(n + 1, 2, 10, QLatin1Char('0')))
                ->AsString());
}

void TcadContratoListaF::FlatButton3Click(TObject*)
{
    {
        TcadImprimeContratoF f(nullptr, db_);
        f.ContratoId = ContratoId;
        f.Novo = true;
        // This text is read back as the creation moment when the contract is produced, so a new
        // contract is dated to the minute its screen was opened.
        f.FlatEdit32->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), f.Now()));
        CriaCampos(f);
        f.ShowModal();
    }
    Abre();
    // Still empty means that nothing was recorded. The timer lets this handler, and FormShow when
    // it made the click, return before the form closes.
    if (qryLista->IsEmpty()) Timer1->SetEnabled(true);
    else FlatButton1->SetEnabled(true);
}

void TcadContratoListaF::FlatButton1Click(TObject*)
{
    if (!qryLista->Active() || qryLista->IsEmpty()) return;
    {
        TcadImprimeContratoF f(nullptr, db_);
        f.Novo = false;
        f.ContratoId = ContratoId;
        CriaCampos(f);
        // With Novo false this id makes Produce update the row instead of adding one.
        f.ContratoItemId = qryLista->FieldByName(QStringLiteral("CONTRATOITEM_ID"))->AsInteger();
        TField* cliente = qryLista->FieldByName(QStringLiteral("COD_CLIENTE"));
        if (!cliente->IsNull()) {
            // The row holds just the customer's code, so the customer slots show the register as
            // it is now, not as it was when the contract was first produced.
            f.DadosClientes(cliente->AsInteger(), true);
            f.CodCliente = cliente->AsInteger();
        } else {
            f.CodCliente = -1;
        }
        OutrosCampos(f);
        f.ShowModal();
    }
    Abre();
}

void TcadContratoListaF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    // The key is consumed even if its button is disabled, so F5 on an empty list does nothing.
    TButton* b = Key == VK_F5 ? FlatButton1 : Key == VK_F6 ? FlatButton3 : nullptr;
    if (b) {
        Key = 0;
        if (b->Enabled()) b->Click();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
    }
}
