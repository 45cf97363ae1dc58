/*
 * Shows rentals from a query the opener has already opened and lets the user take one. The grid
 * browses that query's own cursor, so the row the user stands on is the one Confirma reads. The
 * button and Enter both end there, and the result stays in the public fields.
 */
#include "services/stays/cadLocacoesEncontradasU.h"

#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"

TcadLocacoesEncontradasF::TcadLocacoesEncontradasF(QWidget* owner, TQuery* rows) : TForm(owner), rows_(rows)
{
    setObjectName(QStringLiteral("cadLocacoesEncontradasF"));
    SetCaption(QStringLiteral("Locações Encontradas"));
    SetClientSize(520, 300);
    SetPosition(poScreenCenter);
    dsLista = new TDataSource(rows_);
    grdLista = new TDBGrid(this);
    grdLista->SetName(QStringLiteral("grdLista"));
    grdLista->SetBounds(8, 8, 504, 244);
    grdLista->SetDataSource(dsLista);
    grdLista->AddColumn(QStringLiteral("LOCACAO_OSNUMERO"), QStringLiteral("OS"), 90);
    grdLista->AddColumn(QStringLiteral("LOCACAO_OSLETRA"), QStringLiteral("Letra"), 50);
    grdLista->AddColumn(QStringLiteral("FANTASIA"), QStringLiteral("Cliente"), 250);
    grdLista->AddColumn(QStringLiteral("LOCACAO_TOTAL"), QStringLiteral("Total"), 90);
    grdLista->SetReadOnly(true);
    grdLista->SetOptions((grdLista->Options() | dgRowSelect) & ~dgEditing);
    // The format goes on the opener's field object, not on a grid column, so it outlives this
    // dialog; 0.5 shows as 0.50.
    if (rows_ && rows_->Active())
        if (TField* f = rows_->FindField(QStringLiteral("LOCACAO_TOTAL"))) f->DisplayFormat = QStringLiteral("#0.00");
    btnOK = new TButton(this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("OK"));
    btnOK->SetBounds(412, 262, 100, 30);
    btnOK->OnClick = [this](TObject*) { Confirma(); };
    grdLista->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_RETURN) return;
        k = 0;
        Confirma();
    };
}

TcadLocacoesEncontradasF::~TcadLocacoesEncontradasF()
{
    // The grid is a child of the form and outlives this body, so it must let go of the data source
    // before that is deleted. The query stays with the opener.
    grdLista->SetDataSource(nullptr);
    delete dsLista;
}

void TcadLocacoesEncontradasF::Confirma()
{
    Confirmed = true;
    // With a closed or empty query the dialog still confirms but ChosenRental keeps 0, so
    // Confirmed alone doesn't prove that a rental was chosen.
    if (rows_ && rows_->Active() && !rows_->IsEmpty())
        ChosenRental = rows_->FieldByName(QStringLiteral("LOCACAO_CODIGO"))->AsInteger();
    SetModalResult(mrOk);
    Close();
}
