#include "services/stays/StaysLookup.h"

#include "catalog/CatalogLike.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/LookupKeys.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace StaysLookupRules {

QStringList SearchLines(const TTable& t)
{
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
    const QString key = FuncoesU::PhoneticKey(text.toUpper()).left(60);
    // Signs alone have no key; they must not turn into every name.
    if (key.isEmpty() && !text.trimmed().isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    return catalog::LikeEscaped(key);
}

QString CodePattern(const QString& text)
{
    const QString typed = catalog::LikeEscaped(text.left(80));
    if (text.left(60).trimmed().size() == 1) return typed + QLatin1Char('%');
    return QLatin1Char('%') + typed + QLatin1Char('%');
}

} // namespace StaysLookupRules

TStaysLookupF::TStaysLookupF(QWidget* owner, TDatabase* db, StaysLookupRules::TTable table,
                             const QString& searchCaption)
    : TForm(owner), table_(std::move(table)), db_(db ? db : dadosF->Dados)
{
    SetClientSize(560, 420);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    qryLista = new TQuery(db_);
    for (const QString& line : StaysLookupRules::SearchLines(table_)) qryLista->SQL.Add(line);
    dsLista = new TDataSource(qryLista);

    lblPesquisa = new TLabel(this);
    lblPesquisa->SetCaption(searchCaption);
    lblPesquisa->SetBounds(8, 12, 110, 18);
    edtPesquisa = new TEdit(this);
    edtPesquisa->SetName(QStringLiteral("edtPesquisa"));
    edtPesquisa->SetCharCase(ecUpperCase);
    edtPesquisa->SetMaxLength(60);
    edtPesquisa->SetBounds(120, 8, 340, 24);
    btnNovo = new TButton(this);
    btnNovo->SetName(QStringLiteral("btnNovo"));
    btnNovo->SetCaption(QStringLiteral("NOVO"));
    btnNovo->SetBounds(468, 6, 84, 28);
    grdLista = new TDBGrid(this);
    grdLista->SetName(QStringLiteral("grdLista"));
    grdLista->SetBounds(8, 40, 544, 340);
    grdLista->SetDataSource(dsLista);
    grdLista->AddColumn(table_.Code, QStringLiteral("Código"), 70);
    grdLista->AddColumn(table_.Description, QStringLiteral("Descrição"), table_.Value.isEmpty() ? 440 : 330);
    if (!table_.Value.isEmpty()) grdLista->AddColumn(table_.Value, QStringLiteral("Valor"), 110);
    grdLista->SetReadOnly(true);
    grdLista->SetOptions((grdLista->Options() | dgRowSelect) & ~dgEditing);
    lblDescricao = new TLabel(this);
    lblDescricao->SetName(QStringLiteral("lblDescricao"));
    lblDescricao->SetBounds(8, 388, 544, 24);
    Timer1 = new TTimer(this);
    Timer1->SetEnabled(false);
    Timer1->SetInterval(300);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    edtPesquisa->OnChange = [this](TObject* s) { edtPesquisaChange(s); };
    edtPesquisa->OnEnter = [this](TObject* s) { edtPesquisaEnter(s); };
    edtPesquisa->OnExit = [this](TObject* s) { edtPesquisaExit(s); };
    edtPesquisa->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { edtPesquisaKeyDown(s, k, sh); };
    grdLista->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { grdListaKeyDown(s, k, sh); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    btnNovo->OnClick = [this](TObject* s) { btnNovoClick(s); };
    dsLista->OnDataChange = [this](TDataSource*, TField*) { ShowDescription(); };
}

TStaysLookupF::~TStaysLookupF()
{
    if (dadosF) dadosF->KeepEnterKey = false;
    grdLista->SetDataSource(nullptr);
    delete dsLista;
    delete qryLista;
}

void TStaysLookupF::SetSearchText(const QString& text) { edtPesquisa->SetText(text.toUpper().left(60)); }

void TStaysLookupF::FormShow(TObject*)
{
    Starting();
    Timer1->SetEnabled(false);
    Search();
    edtPesquisa->SetFocus();
}

void TStaysLookupF::FormClose(TObject*, TCloseAction&)
{
    Timer1->SetEnabled(false);
    if (dadosF) dadosF->KeepEnterKey = false;
}

void TStaysLookupF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_F2) return;
    Key = 0;
    edtPesquisa->SetFocus();
}

void TStaysLookupF::edtPesquisaChange(TObject*) { lookup::SearchTextChanged(*edtPesquisa, *Timer1); }

void TStaysLookupF::edtPesquisaEnter(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = true;
    lookup::CaretToEnd(*edtPesquisa);
}

void TStaysLookupF::edtPesquisaExit(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
}

void TStaysLookupF::edtPesquisaKeyDown(TObject*, Word& Key, TShiftState)
{
    lookup::SearchBoxKey(Key, *this, *grdLista, lookup::TToList::Down);
}

void TStaysLookupF::grdListaKeyDown(TObject*, Word& Key, TShiftState)
{
    lookup::ListKey(Key, *edtPesquisa, [this] {
        if (qryLista->Active() && !qryLista->IsEmpty()) Take(*qryLista);
        else TakeNothing();
        SetModalResult(mrOk);
        Close();
    });
}

void TStaysLookupF::Timer1Timer(TObject*)
{
    Timer1->SetEnabled(false);
    Search();
}

void TStaysLookupF::btnNovoClick(TObject*) { OpenRegistry(); }

void TStaysLookupF::Search()
{
    const QString text = edtPesquisa->Text();
    qryLista->Close();
    qryLista->ParamByName(QStringLiteral("pFonetico")).SetValue(StaysLookupRules::PhoneticPattern(text));
    qryLista->ParamByName(QStringLiteral("pDoc")).SetAsString(StaysLookupRules::CodePattern(text));
    qryLista->Open();
    if (!table_.Value.isEmpty()) qryLista->FieldByName(table_.Value)->DisplayFormat = QStringLiteral("###,###,##0.00");
    ShowDescription();
}

void TStaysLookupF::ShowDescription()
{
    lblDescricao->SetCaption(
        qryLista->Active() && !qryLista->IsEmpty() ? qryLista->FieldByName(table_.Description)->AsString() : QString());
}
