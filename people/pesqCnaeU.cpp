/*
 * Runs a modal lookup of CNAE codes: PickCnae puts the caller's code into the mask edit, shows the
 * form and copies back the picked row. FormShow, F3, the button and Enter in the description lead
 * to RunCnaeSearch, which rebuilds the SQL from both inputs and reopens the query behind the grid.
 * Enter or a double click in the grid leads to ChooseCnae, whose CodeChosen tells PickCnae whether
 * to read Code(). FormClose leaves the query open, because Code() reads its current row after the
 * window has closed.
 */
#include "people/pesqCnaeU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"

// Digits past the seventh are dropped. "0111301" gives "0111-3/01", "01113" gives "0111-3" with no
// slash yet, and an empty string stays empty. RunCnaeSearch appends "%" to the result.
QString CnaeCodePattern(const QString& digits)
{
    const QString d = digits.left(7);
    if (d.size() <= 4) return d;
    QString out = d.left(4) + QLatin1Char('-') + d.mid(4, 1);
    if (d.size() >= 6) out += QLatin1Char('/') + d.mid(5);
    return out;
}

// Either source switches the form to the fiscal table, so passing false does not force the
// ordinary one. With dadosF null the argument alone decides.
TpesqCnaeF::TpesqCnaeF(QWidget* owner, TDatabase* db, bool fiscal)
    : TForm(owner), fiscal_(fiscal || (dadosF && dadosF->UseFiscalCnae))
{
    setObjectName(QStringLiteral("pesqCnaeF"));
    SetCaption(QStringLiteral("CNAE"));
    SetClientSize(760, 420);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    // Unlike the controls, these two are not given the form as owner, so the destructor deletes
    // them.
    qryCnae = new TQuery(PeopleCommon::DatabaseOr(db));
    dsCnae = new TDataSource(qryCnae);

    auto* l1 = new TLabel(this);
    l1->SetCaption(QStringLiteral("CNAE"));
    l1->SetBounds(8, 6, 100, 18);
    auto* hint = new TLabel(this);
    hint->SetCaption(QStringLiteral("F2"));
    hint->SetBounds(112, 6, 30, 18);
    suiMaskEdit1 = new TMaskEdit(this);
    suiMaskEdit1->SetName(QStringLiteral("suiMaskEdit1"));
    // The 1 in the mask keeps the literal "-" and "/" in Text(), which is why RunCnaeSearch
    // reduces the text to digits first.
    suiMaskEdit1->SetEditMask(QStringLiteral("9999-9/99;1;_"));
    suiMaskEdit1->SetBounds(8, 24, 130, 26);
    auto* l2 = new TLabel(this);
    l2->SetCaption(QStringLiteral("Descrição"));
    l2->SetBounds(148, 6, 200, 18);
    suiEdit1 = new TEdit(this);
    suiEdit1->SetName(QStringLiteral("suiEdit1"));
    suiEdit1->SetCharCase(ecUpperCase);
    suiEdit1->SetBounds(148, 24, 460, 26);
    suiButton1 = new TButton(this);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("F3 - LOCALIZAR"));
    suiButton1->SetBounds(616, 22, 136, 30);
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(8, 60, 744, 352);
    suiDBGrid1->SetDataSource(dsCnae);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    suiDBGrid1->AddColumn(QStringLiteral("COD_CNAE"), QStringLiteral("CNAE"), 90);
    // 760 - 286 = 474; FormResize subtracts the same 286, so the two places change together.
    suiDBGrid1->AddColumn(QStringLiteral("DESC_CNAE"), QStringLiteral("Descrição"), 760 - 286);
    suiDBGrid1->AddColumn(QStringLiteral("ANEXO_XI"), QStringLiteral("Anexo XI"), 80);
    suiDBGrid1->AddColumn(QStringLiteral("ANEXO_XIII"), QStringLiteral("Anexo XVI"), 80);
    // The fiscal SELECT has only constant zeros for these two columns, so they are hidden there.
    suiDBGrid1->Columns(2)->SetVisible(!fiscal_);
    suiDBGrid1->Columns(3)->SetVisible(!fiscal_);
    // Both SELECTs in RunCnaeSearch must deliver these four names with matching types; the fiscal
    // one does so through aliases and casts to double precision.
    qryCnae->AddField(QStringLiteral("COD_CNAE"), ftString, 20);
    qryCnae->AddField(QStringLiteral("DESC_CNAE"), ftString, 200);
    qryCnae->AddField(QStringLiteral("ANEXO_XI"), ftFloat)->DisplayFormat = QStringLiteral("###,###,0.%");
    qryCnae->AddField(QStringLiteral("ANEXO_XIII"), ftFloat);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnResize = [this](TObject* s) { FormResize(s); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiEdit1->OnEnter = [this](TObject* s) { suiEdit1Enter(s); };
    suiEdit1->OnExit = [this](TObject* s) { suiEdit1Exit(s); };
    suiEdit1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiEdit1KeyDown(s, k, sh); };
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    suiDBGrid1->OnDblClick = [this](TObject*) { ChooseCnae(); };
    DoCreate();
}

TpesqCnaeF::~TpesqCnaeF()
{
    PeopleCommon::KeepEnterKey(false);
    // The data source goes first because it refers to the query.
    delete dsCnae;
    delete qryCnae;
}

QString TpesqCnaeF::Code() const
{
    if (!qryCnae->Active() || qryCnae->IsEmpty()) return QString();
    return qryCnae->FieldByName(QStringLiteral("COD_CNAE"))->AsString();
}

// Both patterns go in as parameters; the table and its columns come from the fixed pair below.
void TpesqCnaeF::RunCnaeSearch()
{
    const QString digits = FuncoesU::OnlyDigits(suiMaskEdit1->Text());
    const QString description = suiEdit1->Text().trimmed();
    const bool byCode = !digits.isEmpty();
    const bool byName = !description.isEmpty();
    // The real column names are needed for the WHERE clause, where the aliases of the SELECT list
    // cannot be used.
    const QString code = fiscal_ ? QStringLiteral("CNAE_FISCAL_CODIGO") : QStringLiteral("COD_CNAE");
    const QString desc = fiscal_ ? QStringLiteral("CNAE_FISCAL_DESCRICAO") : QStringLiteral("DESC_CNAE");

    qryCnae->Close();
    qryCnae->SQL.Clear();
    if (fiscal_)
        qryCnae->SQL.Add(QStringLiteral(
            "SELECT CNAE_FISCAL_CODIGO AS COD_CNAE, UPPER(CNAE_FISCAL_DESCRICAO) AS DESC_CNAE,"
            " CAST(0 AS DOUBLE PRECISION) AS ANEXO_XI, CAST(0 AS DOUBLE PRECISION) AS ANEXO_XIII FROM CNAE_FISCAL"));
    else
        qryCnae->SQL.Add(
            QStringLiteral("SELECT COD_CNAE, UPPER(DESC_CNAE) AS DESC_CNAE, ANEXO_XI, ANEXO_XIII FROM CNAE"));
    // Digits 47113 alone give COD_CNAE LIKE '4711-3%'; with a description too, both conditions
    // must hold. With neither, no WHERE is added and the whole table is listed.
    QStringList where;
    if (byCode) where << code + QStringLiteral(" LIKE :pCodigo");
    if (byName) where << QStringLiteral("soundexPTBR(UPPER(%1)) LIKE :pChave").arg(desc);
    if (!where.isEmpty()) qryCnae->SQL.Add(QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND ")));
    qryCnae->SQL.Add(QStringLiteral("ORDER BY ") + desc);
    // Each parameter is set under the same test that added its clause, since it exists in the
    // statement only then.
    if (byCode) qryCnae->ParamByName(QStringLiteral("pCodigo")).SetAsString(CnaeCodePattern(digits) + QLatin1Char('%'));
    // The key must be built by the same phonetic rules as soundexPTBR in the database, or the two
    // sides stop matching. The leading "%" lets it match anywhere in the description.
    if (byName)
        qryCnae->ParamByName(QStringLiteral("pChave"))
            .SetAsString(QLatin1Char('%') + FuncoesU::PhoneticKey(description) + QLatin1Char('%'));
    qryCnae->Open();
}

void TpesqCnaeF::ChooseCnae()
{
    // Enter on an empty list closes the form as a cancel, and PickCnae then leaves the caller's
    // code alone.
    CodeChosen = qryCnae->Active() && !qryCnae->IsEmpty();
    SetModalResult(CodeChosen ? mrOk : mrCancel);
    Close();
}

void TpesqCnaeF::FormShow(TObject*) { RunCnaeSearch(); }

void TpesqCnaeF::FormClose(TObject*, TCloseAction&) { PeopleCommon::KeepEnterKey(false); }

void TpesqCnaeF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    // SetKeyPreview lets the form see these keys before the focused control; setting Key to 0
    // stops them from going further.
    if (Key == VK_F2) {
        Key = 0;
        suiMaskEdit1->SetFocus();
    } else if (Key == VK_F3) {
        Key = 0;
        suiButton1->Click();
    }
}

void TpesqCnaeF::FormResize(TObject*)
{
    // The description column takes the width the others leave, but at least 60: a width of 300
    // would give 14 and is raised to 60.
    if (suiDBGrid1->ColumnCount() > 1) suiDBGrid1->Columns(1)->SetWidth(std::max(60, Width() - 286));
}

void TpesqCnaeF::suiButton1Click(TObject*)
{
    RunCnaeSearch();
    // With the focus in the grid, a second Enter picks the current row.
    suiDBGrid1->SetFocus();
}

void TpesqCnaeF::suiEdit1Enter(TObject*) { PeopleCommon::KeepEnterKey(true); }

void TpesqCnaeF::suiEdit1Exit(TObject*) { PeopleCommon::KeepEnterKey(false); }

void TpesqCnaeF::suiEdit1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_RETURN) return;
    Key = 0;
    suiButton1->Click();
}

void TpesqCnaeF::suiDBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_RETURN) return;
    Key = 0;
    ChooseCnae();
}

bool PickCnae(QWidget* owner, TDatabase* db, QString& code, bool fiscal)
{
    TpesqCnaeF f(owner, db, fiscal);
    f.suiMaskEdit1->SetText(code);
    f.ShowModal();
    if (!f.CodeChosen) return false;
    code = f.Code();
    return true;
}
