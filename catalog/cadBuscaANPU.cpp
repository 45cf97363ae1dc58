#include "catalog/cadBuscaANPU.h"

#include "catalog/CatalogLike.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/LookupKeys.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

TcadBuscaANPF* cadBuscaANPF = nullptr;

namespace cadBuscaANPRules {

QStringList SearchLines()
{
    // The key is cut to 93 characters rather than cast: a cast of a longer key would fail.
    return {QStringLiteral("select * from cad_anp"),
            QStringLiteral(
                "where (substring(soundexptbr(upper(cad_anp.anp_produto)) from 1 for 93) LIKE :pFonetico ESCAPE '\\'"),
            QStringLiteral("OR cast(cad_anp.anp_codigo as varchar(95)) LIKE :pCodigo ESCAPE '\\')"),
            QStringLiteral("ORDER BY 2")};
}

QString PhoneticPattern(const QString& text)
{
    // Signs alone give no key; they must not turn into "every name".
    const QString key = FuncoesU::PhoneticKey(text.toUpper());
    if (key.isEmpty() && !text.trimmed().isEmpty()) return QString();
    return QLatin1Char('%') + catalog::LikeEscaped(FuncoesU::PhoneticKey(text.toUpper()).left(93)) + QLatin1Char('%');
}

QString CodePattern(const QString& text)
{
    return QLatin1Char('%') + catalog::LikeEscaped(text.left(93)) + QLatin1Char('%');
}

} // namespace cadBuscaANPRules

TcadBuscaANPF::TcadBuscaANPF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadBuscaANPF"));
    SetCaption(QStringLiteral("Busca de produtos na tabela ANP"));
    SetClientSize(640, 420);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    cadBuscaANPF = this;

    qryANP = new TQuery(db_);
    dsANP = new TDataSource(qryANP);

    lblPesquisa = new TLabel(this);
    lblPesquisa->SetCaption(QStringLiteral("Pesquisa:"));
    lblPesquisa->SetBounds(8, 12, 70, 18);
    edtPesquisa = new TEdit(this);
    edtPesquisa->SetName(QStringLiteral("edtPesquisa"));
    edtPesquisa->SetCharCase(ecUpperCase);
    edtPesquisa->SetMaxLength(60);
    edtPesquisa->SetBounds(80, 8, 552, 24);
    grdANP = new TDBGrid(this);
    grdANP->SetName(QStringLiteral("grdANP"));
    grdANP->SetBounds(8, 40, 624, 340);
    grdANP->SetDataSource(dsANP);
    grdANP->AddColumn(QStringLiteral("ANP_CODIGO"), QStringLiteral("Código"), 90);
    grdANP->AddColumn(QStringLiteral("ANP_PRODUTO"), QStringLiteral("Descrição"), 500);
    grdANP->SetReadOnly(true);
    grdANP->SetOptions((grdANP->Options() | dgRowSelect) & ~dgEditing);
    lblProduto = new TLabel(this);
    lblProduto->SetName(QStringLiteral("lblProduto"));
    lblProduto->SetBounds(8, 388, 624, 24);
    tmBusca = new TTimer(this);
    tmBusca->SetEnabled(false);
    tmBusca->SetInterval(300);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    edtPesquisa->OnChange = [this](TObject* s) { edtPesquisaChange(s); };
    edtPesquisa->OnEnter = [this](TObject* s) { edtPesquisaEnter(s); };
    edtPesquisa->OnExit = [this](TObject* s) { edtPesquisaExit(s); };
    edtPesquisa->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { edtPesquisaKeyDown(s, k, sh); };
    grdANP->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { grdANPKeyDown(s, k, sh); };
    grdANP->OnDblClick = [this](TObject* s) { grdANPDblClick(s); };
    tmBusca->OnTimer = [this](TObject* s) { tmBuscaTimer(s); };
    dsANP->OnDataChange = [this](TDataSource*, TField* f) { dsANPDataChange(f); };
    DoCreate();
}

TcadBuscaANPF::~TcadBuscaANPF()
{
    if (dadosF) dadosF->KeepEnterKey = false;
    if (cadBuscaANPF == this) cadBuscaANPF = nullptr;
    delete dsANP;
    delete qryANP;
}

void TcadBuscaANPF::SetSearchText(const QString& text) { edtPesquisa->SetText(text.toUpper().left(60)); }

void TcadBuscaANPF::FormShow(TObject*)
{
    Chosen = false;
    AnpCode = -1;
    AnpProduct.clear();
    Search();
    edtPesquisa->SetFocus();
}

void TcadBuscaANPF::FormClose(TObject*, TCloseAction&)
{
    tmBusca->SetEnabled(false);
    if (dadosF) dadosF->KeepEnterKey = false;
}

void TcadBuscaANPF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_F2) {
        Key = 0;
        edtPesquisa->SetFocus();
    }
}

void TcadBuscaANPF::edtPesquisaChange(TObject*) { lookup::SearchTextChanged(*edtPesquisa, *tmBusca); }

void TcadBuscaANPF::edtPesquisaEnter(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = true;
    lookup::CaretToEnd(*edtPesquisa);
}

void TcadBuscaANPF::edtPesquisaExit(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
}

void TcadBuscaANPF::edtPesquisaKeyDown(TObject*, Word& Key, TShiftState)
{
    lookup::SearchBoxKey(Key, *this, *grdANP, lookup::TToList::Down);
}

void TcadBuscaANPF::grdANPKeyDown(TObject*, Word& Key, TShiftState)
{
    lookup::ListKey(Key, *edtPesquisa, [this] { TakeCurrentRow(); });
}

void TcadBuscaANPF::grdANPDblClick(TObject*) { TakeCurrentRow(); }

void TcadBuscaANPF::tmBuscaTimer(TObject*)
{
    tmBusca->SetEnabled(false);
    Search();
}

void TcadBuscaANPF::Search()
{
    const QString text = edtPesquisa->Text();
    qryANP->Close();
    qryANP->SQL.Clear();
    for (const QString& line : cadBuscaANPRules::SearchLines()) qryANP->SQL.Add(line);
    qryANP->ParamByName(QStringLiteral("pFonetico")).SetAsString(cadBuscaANPRules::PhoneticPattern(text));
    qryANP->ParamByName(QStringLiteral("pCodigo")).SetAsString(cadBuscaANPRules::CodePattern(text));
    qryANP->Open();
    dsANPDataChange(nullptr);
}

void TcadBuscaANPF::dsANPDataChange(TField*)
{
    lblProduto->SetCaption(qryANP->Active() && !qryANP->IsEmpty()
                               ? qryANP->FieldByName(QStringLiteral("ANP_PRODUTO"))->AsString()
                               : QString());
}

void TcadBuscaANPF::TakeCurrentRow()
{
    if (qryANP->Active() && !qryANP->IsEmpty()) {
        AnpCode = qryANP->FieldByName(QStringLiteral("ANP_CODIGO"))->AsInteger();
        AnpProduct = qryANP->FieldByName(QStringLiteral("ANP_PRODUTO"))->AsString();
        Chosen = true;
    } else {
        AnpCode = -1;
        AnpProduct.clear();
    }
    SetModalResult(mrOk);
    Close();
}
