/*
 * Lets the user pick an employee from a list that is searched while typing. The base lookup form
 * drives the box, the list and the timer, and calls back into this class: Opening prepares a show,
 * Search fills the query, TakeCurrentRow or Cancelled ends it. The two mode flags are read at
 * those moments, so the caller sets them before the show. The results stay in public members,
 * where EmployeeCode -1 means no choice.
 */
#include "people/cadBuscaMotoristaU.h"

#include "people/PeopleCommon.h"
#include "people/PeopleScreens.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"

// The box, the list and the timer must exist before WireLookup connects them, and the class's own
// handlers are attached after it. "NOVO" is enabled or disabled here once, so a screen registered
// later does not enable it on this form.
TcadBuscaMotoristaF::TcadBuscaMotoristaF(QWidget* owner, TDatabase* db) : TSuiLookupForm(owner)
{
    setObjectName(QStringLiteral("cadBuscaMotoristaF"));
    SetCaption(QStringLiteral("Motoristas"));
    SetClientSize(760, 420);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    qryMotorista = new TQuery(PeopleCommon::DatabaseOr(db));
    dsMotorista = new TDataSource(qryMotorista);

    MakeSuiBox({80, 8, 540, 26});
    suiButton1 = new TButton(this);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("F2 - NOVO"));
    suiButton1->SetBounds(630, 6, 122, 30);
    suiDBGrid1 = lookup::MakeList(*this, QStringLiteral("suiDBGrid1"), {8, 44, 744, 340}, dsMotorista);
    suiDBGrid1->AddColumn(QStringLiteral("NM_FUNCIONARIO"), QStringLiteral("Nome"), 200);
    suiDBGrid1->AddColumn(QStringLiteral("APELIDO"), QStringLiteral("Apelido"), 110);
    suiDBGrid1->AddColumn(QStringLiteral("TELEFONE1"), QStringLiteral("Telefone"), 100);
    suiDBGrid1->AddColumn(QStringLiteral("CPF"), QStringLiteral("CPF"), 110);
    suiDBGrid1->AddColumn(QStringLiteral("ENDERECO"), QStringLiteral("Endereco"), 130);
    suiDBGrid1->AddColumn(QStringLiteral("BAIRRO"), QStringLiteral("Bairro"), 90);
    lblInfo = new TLabel(this);
    lblInfo->SetName(QStringLiteral("lblInfo"));
    lblInfo->SetAutoSize(false);
    lblInfo->SetBounds(8, 390, 744, 22);
    lblInfo->Font().SetBold(true);
    Timer1 = lookup::MakeWait(*this);

    // "Novo" needs the employee screen, found through the main window's registry.
    suiButton1->SetEnabled(bool(PeopleScreens::EmployeeScreen()));

    WireLookup(
        *suiEdit1, *suiDBGrid1, *Timer1,
        {.ToList = lookup::TToList::DownNextEnter, .Keep = lookup::TKeepEnter::WhileOpen, .DoubleClickTakes = true});
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    qryMotorista->AfterScroll = [this](TDataSet*) { ShowDriverInfo(); };
    DoCreate();
}

TcadBuscaMotoristaF::~TcadBuscaMotoristaF()
{
    // The data source was built on the query, so it is deleted first.
    delete dsMotorista;
    delete qryMotorista;
}

// Clears an earlier choice, so a form shown again cannot report the last employee's code. If both
// flags are set, EmployeesMode decides the caption.
void TcadBuscaMotoristaF::Opening()
{
    EmployeeCode = -1;
    SetCaption(EmployeesMode ? QStringLiteral("Funcionários")
               : SellersMode ? QStringLiteral("Vendedores")
                             : QStringLiteral("Motoristas"));
    PeopleCommon::KeepEnterKey(true);
}

// Name, nickname and CPF patterns go in as parameters; the carrier condition is fixed text.
void TcadBuscaMotoristaF::Search()
{
    // The two modes give the same rows, since either one drops the carrier condition; they differ
    // in the caption.
    const QString text = suiEdit1->Text();
    qryMotorista->Close();
    qryMotorista->SQL.Clear();
    qryMotorista->SQL.Add(
        QStringLiteral("SELECT COD_FUNCIONARIO, NM_FUNCIONARIO, APELIDO, ENDERECO, BAIRRO, TELEFONE1, CPF,"));
    qryMotorista->SQL.Add(QStringLiteral("  PC_COMISSAOLOCACAO, FUNC_RNTRC"));
    qryMotorista->SQL.Add(QStringLiteral("FROM FUNCIONARIO WHERE FUNC_STATUS = 'ATIVO'"));
    if (!SellersMode && !EmployeesMode) qryMotorista->SQL.Add(QStringLiteral("AND FUNC_TRANSPORTADOR_SN = 'S'"));
    // The brackets around the three LIKE tests are needed because AND binds tighter than OR:
    // without them a nickname or CPF match would bring in inactive employees and, in the default
    // mode, those who are not carriers. udf_CollateBr is applied to both sides so that column and
    // pattern are compared in the same form.
    qryMotorista->SQL.Add(
        QStringLiteral("AND (udf_CollateBr(CAST(NM_FUNCIONARIO AS VARCHAR(98))) LIKE udf_CollateBr(:pNome)"));
    qryMotorista->SQL.Add(
        QStringLiteral("  OR udf_CollateBr(CAST(APELIDO AS VARCHAR(98))) LIKE udf_CollateBr(:pNome)"));
    qryMotorista->SQL.Add(QStringLiteral("  OR CAST(CPF AS VARCHAR(30)) LIKE :pDoc)"));
    qryMotorista->SQL.Add(QStringLiteral("ORDER BY NM_FUNCIONARIO"));
    // The text may stand anywhere in the value: "ana" becomes "%ana%". Empty text gives "%%",
    // which matches whatever is not null. The cuts keep the patterns inside the casts: 60 + 2
    // characters against 98, and 20 + 2 against 30 for the CPF. A % or _ typed by the user works
    // as a wildcard.
    qryMotorista->ParamByName(QStringLiteral("pNome")).SetAsString(QLatin1Char('%') + text.left(60) + QLatin1Char('%'));
    qryMotorista->ParamByName(QStringLiteral("pDoc")).SetAsString(QLatin1Char('%') + text.left(20) + QLatin1Char('%'));
    qryMotorista->Open();
    // Also covers an empty result, where the line must be cleared.
    ShowDriverInfo();
}

// Shows name, address and district of the current row; called after each search and on each
// scroll.
void TcadBuscaMotoristaF::ShowDriverInfo()
{
    if (!qryMotorista->Active() || qryMotorista->IsEmpty()) {
        lblInfo->SetCaption(QString());
        return;
    }
    lblInfo->SetCaption(qryMotorista->FieldByName(QStringLiteral("NM_FUNCIONARIO"))->AsString() +
                        QStringLiteral(" - ") + qryMotorista->FieldByName(QStringLiteral("ENDERECO"))->AsString() +
                        QStringLiteral(" - ") + qryMotorista->FieldByName(QStringLiteral("BAIRRO"))->AsString());
}

// Copies the row before closing, since the caller reads the members and not the query. With no row
// the results are emptied and the dialog ends as a cancel, so mrOk implies a filled EmployeeCode.
void TcadBuscaMotoristaF::TakeCurrentRow()
{
    if (qryMotorista->Active() && !qryMotorista->IsEmpty()) {
        EmployeeCode = qryMotorista->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger();
        EmployeeName = qryMotorista->FieldByName(QStringLiteral("NM_FUNCIONARIO"))->AsString();
        EmployeeCpf = qryMotorista->FieldByName(QStringLiteral("CPF"))->AsString();
        Rntrc = qryMotorista->FieldByName(QStringLiteral("FUNC_RNTRC"))->AsString();
        Nickname = qryMotorista->FieldByName(QStringLiteral("APELIDO"))->AsString();
        RentalCommissionPct = qryMotorista->FieldByName(QStringLiteral("PC_COMISSAOLOCACAO"))->AsCurrency();
        SetModalResult(mrOk);
    } else {
        EmployeeCode = -1;
        EmployeeName.clear();
        EmployeeCpf.clear();
        Rntrc.clear();
        Nickname.clear();
        RentalCommissionPct = rtl::Currency();
        SetModalResult(mrCancel);
    }
    Close();
}

void TcadBuscaMotoristaF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_F2) return;
    Key = 0;
    // F2 goes through the button, so it obeys the same enabled state as a click.
    if (suiButton1->Enabled()) suiButton1->Click();
}

void TcadBuscaMotoristaF::Cancelled() { EmployeeCode = -1; }

void TcadBuscaMotoristaF::suiButton1Click(TObject*)
{
    // Tested again here because calling an empty function object would fail.
    if (!PeopleScreens::EmployeeScreen()) return;
    // The Enter setting made in Opening is lifted while the employee screen is up and restored for
    // this dialog afterwards.
    PeopleCommon::KeepEnterKey(false);
    PeopleScreens::EmployeeScreen()();
    PeopleCommon::KeepEnterKey(true);
    suiEdit1->SetFocus();
}
