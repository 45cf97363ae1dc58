/*
 * Builds and runs a lookup dialog over any table that has a code and a description. The rules
 * namespace produces the statement and its two patterns; the form puts the statement in its query
 * once and only rebinds the parameters on each search. Derived dialogs receive the outcome through
 * Take or TakeNothing.
 */
#include "services/stays/StaysLookup.h"

#include "catalog/CatalogLike.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace StaysLookupRules {

QStringList SearchLines(const TTable& t)
{
    // The optional column brings its own comma: with no value column the list is just code and
    // description.
    const QString value = t.Value.isEmpty() ? QString() : QStringLiteral(", ") + t.Value;
    // Both patterns are parameters: what was typed never becomes SQL text.
    return {QStringLiteral("SELECT %1, %2%3 FROM %4").arg(t.Code, t.Description, value, t.Table),
            QStringLiteral("WHERE (CAST(soundexptbr(%1) AS VARCHAR(102)) LIKE '%' || :pFonetico || '%' ESCAPE '\\'")
                .arg(t.Description),
            QStringLiteral("OR CAST(%1 AS VARCHAR(22)) LIKE :pDoc ESCAPE '\\')").arg(t.Code),
            QStringLiteral("ORDER BY 2")};
}

QVariant PhoneticPattern(const QString& text)
{
    // An empty box gives an empty key and the pattern '%%', which lets every non-null phonetic
    // text through. A null parameter makes the LIKE null instead, leaving only the code condition
    // to match.
    const QString key = FuncoesU::PhoneticKey(text.toUpper()).left(60);
    // Signs alone have no key; they must not turn into every name.
    if (key.isEmpty() && !text.trimmed().isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    return catalog::LikeEscaped(key);
}

// Typing 7 gives "7%", codes starting with 7; typing 12 gives "%12%", codes containing 12.
QString CodePattern(const QString& text)
{
    const QString typed = catalog::LikeEscaped(text.left(80));
    if (text.left(60).trimmed().size() == 1) return typed + QLatin1Char('%');
    return QLatin1Char('%') + typed + QLatin1Char('%');
}

} // namespace StaysLookupRules

TStaysLookupF::TStaysLookupF(QWidget* owner, TDatabase* db, StaysLookupRules::TTable table,
                             const QString& searchCaption)
    : TPesquisaLookupForm(owner), table_(std::move(table)), db_(db ? db : dadosF->Dados)
{
    SetClientSize(560, 420);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    qryLista = new TQuery(db_);
    for (const QString& line : StaysLookupRules::SearchLines(table_)) qryLista->SQL.Add(line);
    dsLista = new TDataSource(qryLista);

    MakePesquisa(searchCaption, {8, 12, 110, 18}, 60, {120, 8, 340, 24});
    btnNovo = new TButton(this);
    btnNovo->SetName(QStringLiteral("btnNovo"));
    btnNovo->SetCaption(QStringLiteral("NOVO"));
    btnNovo->SetBounds(468, 6, 84, 28);
    grdLista = lookup::MakeList(*this, QStringLiteral("grdLista"), {8, 40, 544, 340}, dsLista);
    grdLista->AddColumn(table_.Code, QStringLiteral("Código"), 70);
    grdLista->AddColumn(table_.Description, QStringLiteral("Descrição"), table_.Value.isEmpty() ? 440 : 330);
    if (!table_.Value.isEmpty()) grdLista->AddColumn(table_.Value, QStringLiteral("Valor"), 110);
    lblDescricao = new TLabel(this);
    lblDescricao->SetName(QStringLiteral("lblDescricao"));
    lblDescricao->SetBounds(8, 388, 544, 24);
    Timer1 = lookup::MakeWait(*this);

    WireLookup(*edtPesquisa, *grdLista, *Timer1, {.Keep = lookup::TKeepEnter::InBox, .F2ToBox = true});
    btnNovo->OnClick = [this](TObject* s) { btnNovoClick(s); };
    dsLista->OnDataChange = [this](TDataSource*, TField*) { ShowDescription(); };
}

TStaysLookupF::~TStaysLookupF()
{
    // The grid lets go of the data source before it is deleted, and the data source goes before
    // the query it reads.
    grdLista->SetDataSource(nullptr);
    delete dsLista;
    delete qryLista;
}

void TStaysLookupF::SetSearchText(const QString& text) { edtPesquisa->SetText(text.toUpper().left(60)); }

void TStaysLookupF::Opening()
{
    Starting();
    // Stops any wait still pending from text set before the dialog was shown.
    Timer1->SetEnabled(false);
}

void TStaysLookupF::TakeCurrentRow()
{
    // Both outcomes close with mrOk, so the opener must tell a row from nothing by what Take or
    // TakeNothing left.
    if (qryLista->Active() && !qryLista->IsEmpty()) Take(*qryLista);
    else TakeNothing();
    CloseWith(mrOk);
}

void TStaysLookupF::btnNovoClick(TObject*) { OpenRegistry(); }

void TStaysLookupF::Search()
{
    const QString text = edtPesquisa->Text();
    qryLista->Close();
    qryLista->ParamByName(QStringLiteral("pFonetico")).SetValue(StaysLookupRules::PhoneticPattern(text));
    qryLista->ParamByName(QStringLiteral("pDoc")).SetAsString(StaysLookupRules::CodePattern(text));
    qryLista->Open();
    // Set after each Open, because the field belongs to the opened result.
    if (!table_.Value.isEmpty()) qryLista->FieldByName(table_.Value)->DisplayFormat = QStringLiteral("###,###,##0.00");
    ShowDescription();
}

void TStaysLookupF::ShowDescription() { lblDescricao->SetCaption(lookup::CurrentText(*qryLista, table_.Description)); }
