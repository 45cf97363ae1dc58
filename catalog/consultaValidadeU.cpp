/*
 * Shows the recorded expiry dates in one read-only grid and lets the user flag rows as sold out or
 * not. The constructor builds the query, the grid, the popup menu and their handlers, and showing
 * the form opens the query through Reload. Both menu items lead to Mark, which writes the flag by
 * row key and then reloads, so that order and colours follow the database. The form deletes its
 * own query and data source, but not the database it reads.
 */
#include "catalog/consultaValidadeU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>
#include <vector>

TconsultaValidadeF* consultaValidadeF = nullptr;

namespace consultaValidadeRules {

int TextColor(rtl::TDateTime expiry, rtl::TDateTime today, bool soldOut)
{
    if (soldOut) return clBlue;
    // Both dates are cut to whole days, so the time of day plays no part: 45000.75 against a today
    // of 45000.25 compares 45000 with 45000 and gives red. Sold out is tested first and wins over
    // a past date.
    if (std::floor(expiry) <= std::floor(today)) return clRed;
    return -1;
}

} // namespace consultaValidadeRules

TconsultaValidadeF::TconsultaValidadeF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("consultaValidadeF"));
    SetCaption(QStringLiteral("Validade Produtos"));
    SetClientSize(640, 480);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    qryConsulta = new TQuery(db_);
    qryConsulta->SQL.Add(QStringLiteral("SELECT V.VALIDADE_CODIGO, P.NOME_PRODUTO, V.VALIDADE_DATA,"));
    // DIAS_VENCER is the expiry date again under a second name; its OnGetText handler turns it
    // into the text of the "Dias" column.
    qryConsulta->SQL.Add(
        QStringLiteral("  COALESCE(V.VALIDADE_CONFERIDO, 'N') AS VALIDADE_CONFERIDO, V.VALIDADE_DATA AS DIAS_VENCER"));
    qryConsulta->SQL.Add(QStringLiteral("FROM CAD_VALIDADE V LEFT JOIN PRODUTOS P ON P.COD_PRODUTO = V.COD_PRODUTO"));
    // Column 4 is the flag with null read as 'N', which sorts before 'S'. A column added ahead of
    // it in the select list would silently change the order.
    qryConsulta->SQL.Add(QStringLiteral("ORDER BY 4, V.VALIDADE_DATA, V.VALIDADE_CODIGO"));
    dsConsulta = new TDataSource(qryConsulta);

    lblDica = new TLabel(this);
    lblDica->SetCaption(QStringLiteral("*Clique com o botão direito para marcar como esgotado."));
    lblDica->SetBounds(10, 8, 620, 18);
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 30, 620, 440);
    suiDBGrid1->SetDataSource(dsConsulta);
    suiDBGrid1->AddColumn(QStringLiteral("NOME_PRODUTO"), QStringLiteral("Produto"), 360);
    suiDBGrid1->AddColumn(QStringLiteral("VALIDADE_DATA"), QStringLiteral("Validade"), 90);
    suiDBGrid1->AddColumn(QStringLiteral("VALIDADE_CONFERIDO"), QStringLiteral("Esgotado"), 70);
    suiDBGrid1->AddColumn(QStringLiteral("DIAS_VENCER"), QStringLiteral("Dias"), 60);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect | dgMultiSelect) & ~dgEditing);
    PopupMenu1 = new TPopupMenu(this);
    Alterara1 = PopupMenu1->Add(QStringLiteral("Esgotado(s)"));
    NoConferidos1 = PopupMenu1->Add(QStringLiteral("Não Esgotado(s)"));
    suiDBGrid1->SetPopupMenu(PopupMenu1);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    Alterara1->OnClick = [this](TObject* s) { Alterara1Click(s); };
    NoConferidos1->OnClick = [this](TObject* s) { NoConferidos1Click(s); };
    // Runs at each open, so the format and the text handler are also in place after Reload has
    // closed and opened the query.
    qryConsulta->AfterOpen = [this](TDataSet*) {
        qryConsulta->FieldByName(QStringLiteral("VALIDADE_DATA"))->DisplayFormat = QStringLiteral("dd/mm/yy");
        qryConsulta->FieldByName(QStringLiteral("DIAS_VENCER"))->OnGetText = [this](TField* f, QString& t, bool d) {
            qryConsultaDIAS_VENCERGetText(f, t, d);
        };
    };
    suiDBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                          TGridDrawState state) {
        TCanvas* canvas = suiDBGrid1->Canvas();
        if (canvas && qryConsulta->Active() && !qryConsulta->IsEmpty()) {
            const int color = consultaValidadeRules::TextColor(
                qryConsulta->FieldByName(QStringLiteral("VALIDADE_DATA"))->AsDateTime(), rtl::Date(),
                qryConsulta->FieldByName(QStringLiteral("VALIDADE_CONFERIDO"))->AsString() == QLatin1String("S"));
            if (color >= 0) canvas->Font().SetColor(TColor(color));
            // Comes after the row colour, so a selected row is white on black whether or not it is
            // sold out or expired.
            if (state & gdSelected) {
                canvas->Brush().SetColor(clBlack);
                canvas->Font().SetColor(clWhite);
            }
        }
        suiDBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    DoCreate();
}

TconsultaValidadeF::~TconsultaValidadeF()
{
    suiDBGrid1->SetDataSource(nullptr);
    delete dsConsulta;
    delete qryConsulta;
}

void TconsultaValidadeF::FormShow(TObject*) { Reload(QVariant()); }

void TconsultaValidadeF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_ESCAPE) return;
    Key = 0;
    Close();
}

void TconsultaValidadeF::qryConsultaDIAS_VENCERGetText(TField* Sender, QString& Text, bool)
{
    Text = Sender->IsNull() ? QString() : FuncoesU::WholeDaysBetweenText(rtl::Date(), Sender->AsDateTime());
}

void TconsultaValidadeF::Reload(const QVariant& key)
{
    qryConsulta->Close();
    qryConsulta->Open();
    if (key.isValid()) qryConsulta->Locate(QStringLiteral("VALIDADE_CODIGO"), key);
}

void TconsultaValidadeF::Mark(const QString& flag)
{
    if (!qryConsulta->Active() || qryConsulta->IsEmpty()) return;
    // Read before the loop below moves the cursor; Reload uses this key to return to the row.
    const QVariant current = qryConsulta->FieldByName(QStringLiteral("VALIDADE_CODIGO"))->Value();
    std::vector<int> rows;
    const std::vector<int> marked = suiDBGrid1->SelectedRows();
    // With no row or a single one marked, the current row is the one changed.
    if (marked.size() < 2) {
        rows.push_back(current.toInt());
    } else {
        for (int rec : marked) {
            // The grid's selected rows count from zero, the query's record numbers from one.
            qryConsulta->SetRecNo(rec + 1);
            rows.push_back(qryConsulta->FieldByName(QStringLiteral("VALIDADE_CODIGO"))->AsInteger());
        }
    }
    // The keys are all collected before the first update, and the query is reopened only after the
    // last one.
    for (int key : rows)
        db_->ExecSQL(QStringLiteral("UPDATE CAD_VALIDADE SET VALIDADE_CONFERIDO = ? WHERE VALIDADE_CODIGO = ?"),
                     {flag, key});
    Reload(current);
}

void TconsultaValidadeF::Alterara1Click(TObject*) { Mark(QStringLiteral("S")); }

void TconsultaValidadeF::NoConferidos1Click(TObject*) { Mark(QStringLiteral("N")); }
