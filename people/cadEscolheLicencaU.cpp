/*
 * Offers permit titles for one customer and ends with mrOk once a row is picked. The caller runs
 * OpenFor before showing the form; the button, F4 and Enter in the grid then all lead to
 * btnAdicionarClick. Nothing is written here: the pick is simply the row qryLicencas stands on.
 */
#include "people/cadEscolheLicencaU.h"

#include "people/CadClientesRules.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"

TcadEscolheLicencaF::TcadEscolheLicencaF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("cadEscolheLicencaF"));
    SetCaption(QStringLiteral("Escolher licença"));
    SetClientSize(420, 320);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    qryLicencas = new TQuery(db_);
    dsLicencas = new TDataSource(qryLicencas);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(dsLicencas);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions((DBGrid1->Options() | dgRowSelect) & ~dgEditing);
    DBGrid1->AddColumn(QStringLiteral("VENCIMENTO_TITULO"), QStringLiteral(" Descrição"), 380);
    DBGrid1->SetBounds(8, 8, 404, 260);
    btnAdicionar = new TButton(this);
    btnAdicionar->SetName(QStringLiteral("btnAdicionar"));
    btnAdicionar->SetCaption(QStringLiteral("F4 - Adicionar"));
    btnAdicionar->SetHint(QStringLiteral("Salvar (Tecla de Atalho=F4)"));
    btnAdicionar->SetShowHint(true);
    btnAdicionar->SetBounds(272, 278, 140, 32);
    // Until OpenFor has opened the list there is no row to pick.
    btnAdicionar->SetEnabled(false);

    btnAdicionar->OnClick = [this](TObject* s) { btnAdicionarClick(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    // Enter picks the highlighted row; the Enabled test keeps an empty list from closing the form
    // with mrOk.
    DBGrid1->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_RETURN && btnAdicionar->Enabled()) {
            key = 0;
            btnAdicionar->Click();
        }
    };
    DoCreate();
}

TcadEscolheLicencaF::~TcadEscolheLicencaF()
{
    // The source is attached to the query, so it goes first.
    delete dsLicencas;
    delete qryLicencas;
}

void TcadEscolheLicencaF::OpenFor(int customer)
{
    CadClientesRules::BuildPermitPicker(*qryLicencas, customer);
    qryLicencas->Open();
    btnAdicionar->SetEnabled(!qryLicencas->IsEmpty());
}

// The caller must read that row before destroying the form, which deletes qryLicencas.
void TcadEscolheLicencaF::btnAdicionarClick(TObject*)
{
    // The chosen title stays the current row of the list.
    SetModalResult(mrOk);
}

void TcadEscolheLicencaF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    // Alt+F4 is passed over, leaving it to the usual window close.
    if (Key == VK_F4 && !Shift.Contains(ssAlt) && btnAdicionar->Enabled()) {
        Key = 0;
        btnAdicionar->Click();
    }
}
