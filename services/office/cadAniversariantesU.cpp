/*
 * Shows the birthday list filtered by month, by a calendar day or not at all, and exports it to a
 * workbook. The month box, the calendar and the e-mail box change their own state and then call
 * Abre, which works out the filter and rebuilds the query. FiltroDia tells whether the calendar or
 * the month box rules. The calendar sits in a floating panel that most other clicks hide.
 * Double-clicking a row opens that customer's record.
 */
#include "services/office/cadAniversariantesU.h"

#include "core/DadosU.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"
#include "services/office/GridExport.h"
#include "services/office/cadAniversariantesRules.h"

#include <QPainter>

namespace A = cadAniversariantesRules;

namespace {

// The calendar picture beside "Dia:".
QImage Calendario()
{
    // Drawn on a transparent ground, so the panel shows around the page: a white sheet with a red
    // band and three rows of four day marks.
    QImage img(24, 24, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(2, 4, 19, 17);
    p.fillRect(3, 5, 18, 4, QColor(200, 0, 0));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) p.fillRect(5 + c * 4, 11 + r * 3, 2, 2, Qt::black);
    return img;
}

} // namespace

TcadAniversariantesF::TcadAniversariantesF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadAniversariantesF"));
    SetCaption(QStringLiteral("Lista de Aniversariantes"));
    SetClientSize(1000, 620);
    SetWindowState(wsMaximized);
    // Kept in a replaceable function, so a caller can open the exported file another way or, by
    // emptying it, not at all.
    OpenWorkbook = [](const QString& path) { win::ShellExecute(QStringLiteral("open"), path); };

    Panel1 = vcl::Make<TPanel>(this, QStringLiteral("Panel1"), {0, 0, 1000, 56});
    Panel1->SetCaption(QString());
    Panel1->SetAlign(alTop);
    vcl::MakeLabel(Panel1, QStringLiteral("Mês"), {10, 6, 100, 16});
    suiComboBox1 = vcl::Make<TComboBox>(Panel1, QStringLiteral("suiComboBox1"), {10, 24, 180, 24});
    suiComboBox1->SetStyle(csDropDownList);
    suiComboBox1->Items().AddStrings({"TODOS", "JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO",
                                      "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"});
    vcl::MakeLabel(Panel1, QStringLiteral("Dia:"), {204, 28, 30, 16});
    Image1 = vcl::Make<TImage>(Panel1, QStringLiteral("Image1"), {236, 22, 24, 24});
    Image1->Picture().Assign(Calendario());
    Image1->SetCursor(crHandPoint);
    CheckBox1 = vcl::Make<TCheckBox>(Panel1, QStringLiteral("CheckBox1"), QStringLiteral("Somente com email."),
                                     {280, 26, 180, 22});
    suiButton3 =
        vcl::Make<TButton>(Panel1, QStringLiteral("suiButton3"), QStringLiteral("Exportar"), {480, 20, 110, 30});

    qryAniversariantes = new TQuery(db_);
    dsAniversariantes = new TDataSource(qryAniversariantes);
    suiDBGrid1 = vcl::Make<TDBGrid>(this, QStringLiteral("suiDBGrid1"), {0, 56, 1000, 564});
    suiDBGrid1->SetAlign(alClient);
    suiDBGrid1->SetDataSource(dsAniversariantes);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    const struct {
        const char* Field;
        const char* Title;
        int Width;
    } colunas[] = {{"FANTASIA", "Nome", 220},
                   {"DT_NASCIMENTO", "Dt.Nascimento", 90},
                   {"TELEFONE_RESIDENCIAL", "Telefone2", 100},
                   {"CELULAR", "Telefone1", 100},
                   {"EMAIL", "e-mail", 180},
                   {"CPF_CNPJ", "CPF", 110},
                   {"RG_IE", "RG", 90},
                   {"ENDERECO_RESIDENCIAL", "Endereço", 200},
                   {"NR_RESIDENCIAL", "Nr.", 50},
                   {"BAIRRO_NOME", "Bairro", 120},
                   {"REFERENCIA_RESIDENCIAL", "Complemento", 120},
                   {"CEP_RESIDENCIAL", "CEP", 80},
                   {"NOME_MUNICIPIO", "Cidade", 140},
                   {"UF", "UF", 30}};
    // Titles go through fromUtf8 because some have accents; the field names are plain ASCII.
    for (const auto& c : colunas) suiDBGrid1->AddColumn(QLatin1String(c.Field), QString::fromUtf8(c.Title), c.Width);

    Panel3 = vcl::Make<TPanel>(this, QStringLiteral("Panel3"), {236, 48, 260, 220});
    Panel3->SetCaption(QString());
    MonthCalendar1 = vcl::Make<TMonthCalendar>(Panel3, QStringLiteral("MonthCalendar1"), {4, 28, 252, 188});
    FlatButton1 = vcl::Make<TButton>(Panel3, QStringLiteral("FlatButton1"), QStringLiteral("X"), {230, 2, 26, 24});
    Panel3->SetVisible(false);
    // The panel overlaps the grid, which starts at y = 56 while the panel runs from 48 to 268, so
    // it has to be in front.
    Panel3->raise();

    OnShow = [this](TObject*) { FormShow(); };
    suiComboBox1->OnChange = [this](TObject* s) { suiComboBox1Change(s); };
    MonthCalendar1->OnChange = [this](TObject* s) { MonthCalendar1Click(s); };
    CheckBox1->OnClick = [this](TObject* s) { CheckBox1Click(s); };
    Image1->OnClick = [this](TObject* s) { Image1Click(s); };
    suiDBGrid1->OnDblClick = [this](TObject* s) { suiDBGrid1DblClick(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    // One handler closes the calendar from several places, and it never touches the filter, so a
    // day already picked stays in force.
    auto esconde = [this](TObject* s) { EscondeCalendario(s); };
    OnClick = esconde;
    Panel1->OnClick = esconde;
    FlatButton1->OnClick = esconde;
    suiDBGrid1->OnEnter = esconde;
    suiDBGrid1->OnCellClick = [this](TColumn*) { EscondeCalendario(nullptr); };
    suiComboBox1->OnClick = esconde;
}

TcadAniversariantesF::~TcadAniversariantesF()
{
    // The query is closed while its data source still exists, then the data source is deleted
    // before the query it refers to.
    qryAniversariantes->Close();
    delete dsAniversariantes;
    delete qryAniversariantes;
}

// Opens on the current month, not the current day: in May the box goes to item 5 and the calendar
// only gets today's date ready.
void TcadAniversariantesF::FormShow()
{
    int ano = 0, mes = 0, dia = 0;
    rtl::DecodeDate(Now(), ano, mes, dia);
    suiComboBox1->SetItemIndex(mes);
    MonthCalendar1->SetDate(rtl::DateOf(Now()));
    FiltroDia = false;
    Abre();
}

void TcadAniversariantesF::Abre()
{
    const int mesDaCaixa = suiComboBox1->ItemIndex();
    // A picked day wins over the box. Otherwise an index above 0 is a month, while 0 and -1
    // (nothing chosen) both list everyone.
    const A::TFilter filtro = FiltroDia ? A::TFilter::Day : mesDaCaixa > 0 ? A::TFilter::Month : A::TFilter::All;
    qryAniversariantes->Close();
    // The statement is set before the parameters because each filter has its own: Day has pMes and
    // pDia, Month has pMes only, All has none.
    qryAniversariantes->SQL.SetText(A::ListSql(filtro, CheckBox1->Checked()));
    if (filtro == A::TFilter::Day) {
        int ano = 0, mes = 0, dia = 0;
        rtl::DecodeDate(MonthCalendar1->Date(), ano, mes, dia);
        qryAniversariantes->ParamByName(QStringLiteral("pMes")).SetAsInteger(mes);
        qryAniversariantes->ParamByName(QStringLiteral("pDia")).SetAsInteger(dia);
    } else if (filtro == A::TFilter::Month) {
        qryAniversariantes->ParamByName(QStringLiteral("pMes")).SetAsInteger(mesDaCaixa);
    }
    qryAniversariantes->Open();
}

void TcadAniversariantesF::suiComboBox1Change(TObject*)
{
    // Without this the last picked day would still win in Abre and the chosen month would have no
    // effect.
    FiltroDia = false;
    Panel3->SetVisible(false);
    Abre();
}

void TcadAniversariantesF::MonthCalendar1Click(TObject*)
{
    FiltroDia = true;
    // The box is emptied so that it does not name a month the list no longer follows. Any month
    // picked next is then a change, even the one shown before.
    suiComboBox1->SetItemIndex(-1); // SetItemIndex does not run the change handler
    Abre();
}

void TcadAniversariantesF::CheckBox1Click(TObject*)
{
    // Only the panel is hidden; FiltroDia stays, so the e-mail condition is added to the day or
    // month already in force.
    Panel3->SetVisible(false);
    Abre();
}

void TcadAniversariantesF::Image1Click(TObject*)
{
    Panel3->SetVisible(!Panel3->Visible());
    if (Panel3->Visible()) Panel3->raise();
}

void TcadAniversariantesF::EscondeCalendario(TObject*) { Panel3->SetVisible(false); }

void TcadAniversariantesF::suiDBGrid1DblClick(TObject*)
{
    if (!qryAniversariantes->Active() || qryAniversariantes->IsEmpty()) return;
    TCadClientesF cadastro(nullptr, db_);
    // COD_CLIENTE has no grid column but must stay in the select list for this. The record opens
    // on the same database as the list.
    cadastro.CustomerToEdit = qryAniversariantes->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
    cadastro.ShowModal();
}

// Writes the grid's columns with field names as headers, so the first row reads FANTASIA and not
// "Nome". A failure is shown to the user here, and callers need only the result.
bool TcadAniversariantesF::ExportTo(const QString& path)
{
    QString erro;
    if (!GridExport::Write(*suiDBGrid1, *qryAniversariantes, GridExport::FieldName, path, WorkbookCreated, &erro)) {
        MessageDlg(erro, mtError, {mbOK});
        return false;
    }
    return true;
}

void TcadAniversariantesF::suiButton3Click(TObject*)
{
    // Disabled during the export so that a second click cannot start another one.
    suiButton3->SetEnabled(false);
    // The button comes back on every path, a failure included.
    struct TEnable {
        TButton* b;
        // Runs when the handler is left, by return or by exception.
        ~TEnable() { b->SetEnabled(true); }
    } enable{suiButton3};
    const QString path = win::MapPath(QStringLiteral("c:\\rivurudi\\Aniversariantes MIRAV.xlsx"));
    // The workbook is opened only after a successful save, so a failed export does not bring up a
    // file left from an earlier one.
    if (ExportTo(path) && OpenWorkbook) OpenWorkbook(path);
}
