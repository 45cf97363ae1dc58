/*
 * Runs the online customers' screen: a delayed search fills the customer grid, and the current row
 * drives the read-only details and the look-up log beside them. Busca reopens the customer query,
 * Mostra copies its current row into the edits, and Log reopens the log for that row and the typed
 * period. Registra and the import write through cadClientesOnlineRules and then call Busca to show
 * the result. The handler for row changes is attached only after the widgets it fills exist, and
 * is detached before the queries go.
 */
#include "services/office/cadClientesOnlineU.h"

#include "core/DadosU.h"
#include "core/Funcoes/IniFiscal.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/data/MySql.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/office/cadClientesOnlineRules.h"

#include <QCoreApplication>

namespace COR = cadClientesOnlineRules;

namespace {
const QString kImportarCaption = QStringLiteral("Importar clientes online");
}

// A database or remote connection passed in wins over the data module's. The operator is copied
// here once, so a later change in the data module does not reach an open screen.
TcadClientesOnlineF::TcadClientesOnlineF(QWidget* owner, TDatabase* db, TZConnection* remote)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr)), remote_(remote)
{
    setObjectName(QStringLiteral("cadClientesOnlineF"));
    SetCaption(QStringLiteral("Clientes"));
    SetClientSize(800, 640);
    SetWindowState(wsMaximized);
    if (dadosF) {
        UserCode = dadosF->UserCode;
        UserLogin = dadosF->UserLogin;
    }
    // The data module's connection is configured only when none was passed in, so a caller's own
    // connection keeps its settings apart from the character set below.
    if (!remote_ && dadosF) {
        dadosF->ConfigureRemote(QStringLiteral("ClientesOnline"));
        remote_ = dadosF->ZConnection1;
    }
    // The directory's site writes in the workstation's code page.
    if (remote_) remote_->CharSet = QStringLiteral("latin1");

    vcl::MakeLabel(this, QStringLiteral("Busca clientes"), {10, 8, 200, 16});
    edtBusca = vcl::Make<TEdit>(this, QStringLiteral("edtBusca"), {10, 26, 400, 24});
    edtBusca->SetCharCase(ecUpperCase);
    btnImportar = vcl::Make<TButton>(this, QStringLiteral("btnImportar"), kImportarCaption, {420, 20, 200, 32});
    ProgressBar1 = vcl::Make<TProgressBar>(this, QStringLiteral("ProgressBar1"), {630, 26, 158, 22});
    ProgressBar1->SetVisible(false);
    Timer1 = new TTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->SetInterval(300);
    Timer1->SetEnabled(false);
    // The timer switches itself off first, which makes it fire once for each time it is started.
    Timer1->OnTimer = [this](TObject*) {
        Timer1->SetEnabled(false);
        Busca();
    };

    // The queries are created with the database and not with the form as owner, so the destructor
    // has to delete them.
    qryClientes = new TQuery(db_);
    dsClientes = new TDataSource(qryClientes);
    gridClientes = vcl::Make<TDBGrid>(this, QStringLiteral("gridClientes"), {10, 60, 752, 250});
    gridClientes->SetDataSource(dsClientes);
    gridClientes->SetReadOnly(true);
    // The whole row is selected and editing is off: the grid only chooses the current entry.
    gridClientes->SetOptions((gridClientes->Options() | dgRowSelect) & ~dgEditing);
    gridClientes->AddColumn(QStringLiteral("CLIONLINE_RAZAO"), QStringLiteral("Cliente"), 396);
    gridClientes->AddColumn(QStringLiteral("CLIONLINE_CONSULTAS"), QStringLiteral("Consultas"), 80);
    gridClientes->AddColumn(QStringLiteral("CLIONLINE_TEL1"), QStringLiteral("Telefone1"), 130);
    gridClientes->AddColumn(QStringLiteral("CLIONLINE_TEL2"), QStringLiteral("Telefone2"), 130);

    // Builds one read-only detail edit with its label 17 pixels above it. Tab skips these edits,
    // so the keyboard goes between the search, the grids and the period.
    auto campo = [this](const char* name, const QString& caption, vcl::TBounds r) {
        vcl::MakeLabel(this, caption, {r.left, r.top - 17, r.width, 16});
        auto* e = vcl::Make<TEdit>(this, QLatin1String(name), r);
        e->SetReadOnly(true);
        e->SetCharCase(ecUpperCase);
        e->SetTabStop(false);
        return e;
    };
    edtRazao = campo("edtRazao", QStringLiteral("Nome / Razão:"), {10, 336, 330, 24});
    edtFantasia = campo("edtFantasia", QStringLiteral("Fantasia"), {346, 336, 250, 24});
    edtTel1 = campo("edtTel1", QStringLiteral("Telefones"), {10, 384, 114, 24});
    edtTel2 = campo("edtTel2", QString(), {128, 384, 114, 24});
    edtTel3 = campo("edtTel3", QString(), {246, 384, 114, 24});
    edtCel = campo("edtCel", QString(), {364, 384, 114, 24});
    edtFax = campo("edtFax", QString(), {482, 384, 114, 24});
    edtEndereco = campo("edtEndereco", QStringLiteral("Endereco"), {10, 432, 330, 24});
    edtBairro = campo("edtBairro", QStringLiteral("Bairro"), {346, 432, 150, 24});
    edtCep = campo("edtCep", QStringLiteral("CEP"), {502, 432, 94, 24});
    edtCidade = campo("edtCidade", QStringLiteral("Cidade"), {10, 480, 220, 24});
    edtEstado = campo("edtEstado", QStringLiteral("Estado"), {236, 480, 50, 24});
    edtEmail = campo("edtEmail", QStringLiteral("e-mail"), {292, 480, 304, 24});
    edtSite = campo("edtSite", QStringLiteral("site"), {10, 528, 280, 24});
    edtIE = campo("edtIE", QStringLiteral("IE"), {296, 528, 150, 24});
    edtCnpj = campo("edtCnpj", QStringLiteral("CNPJ"), {452, 528, 144, 24});
    edtSegmento = campo("edtSegmento", QStringLiteral("Segmento"), {10, 576, 330, 24});
    edtConsultas = campo("edtConsultas", QStringLiteral("Consultas"), {346, 576, 80, 24});
    edtConsultas->SetColor(clLime);
    edtData = campo("edtData", QStringLiteral("Data Cadastro"), {432, 576, 164, 24});

    vcl::MakeLabel(this, QStringLiteral("Período"), {610, 319, 100, 16});
    // The 1 in the mask keeps the separators in the text, so a blank field does not read as an
    // empty string; ReadPeriod looks for digits for that reason.
    auto dateEdit = [this](const char* name, vcl::TBounds r) {
        auto* e = vcl::Make<TMaskEdit>(this, QLatin1String(name), r);
        e->SetEditMask(QStringLiteral("!99/99/0000;1;_"));
        return e;
    };
    edtDe = dateEdit("edtDe", {610, 336, 86, 24});
    edtAte = dateEdit("edtAte", {702, 336, 86, 24});
    btnOK = vcl::Make<TButton>(this, QStringLiteral("btnOK"), QStringLiteral("OK"), {610, 364, 86, 26});
    btnLimpar = vcl::Make<TButton>(this, QStringLiteral("btnLimpar"), QStringLiteral("LIMPAR"), {702, 364, 86, 26});
    vcl::MakeLabel(this, QStringLiteral("Consultas:"), {610, 398, 80, 16});
    lblConsultas = vcl::MakeLabel(this, QStringLiteral("0"), {694, 398, 90, 16});
    lblConsultas->setObjectName(QStringLiteral("lblConsultas"));
    qryConsultas = new TQuery(db_);
    dsConsultas = new TDataSource(qryConsultas);
    // Set again at each opening, on the field found in the result just opened. In this format "nn"
    // is the minutes, as "mm" is the month.
    qryConsultas->AfterOpen = [this](TDataSet*) {
        if (TField* f = qryConsultas->FindField(QStringLiteral("CONSULTAS_DATA")))
            f->DisplayFormat = QStringLiteral("dd/mm/yy hh:nn");
    };
    gridConsultas = vcl::Make<TDBGrid>(this, QStringLiteral("gridConsultas"), {610, 418, 178, 210});
    gridConsultas->SetDataSource(dsConsultas);
    gridConsultas->SetReadOnly(true);
    gridConsultas->SetOptions((gridConsultas->Options() | dgRowSelect) & ~dgEditing);
    gridConsultas->AddColumn(QStringLiteral("CONSULTAS_DATA"), QStringLiteral("Data"), 100);
    gridConsultas->AddColumn(QStringLiteral("USUARIOS_LOGIN"), QStringLiteral("Usuário"), 60);

    // Switching the timer off and on restarts its 300 ms, so letters typed quickly lead to one
    // search after the last of them.
    edtBusca->OnChange = [this](TObject*) {
        Timer1->SetEnabled(false);
        Timer1->SetEnabled(true);
    };
    btnImportar->OnClick = [this](TObject* s) { btnImportarClick(s); };
    btnOK->OnClick = [this](TObject*) { Log(); };
    // Clearing both dates takes the period away, so Log lists every look-up of the entry again.
    btnLimpar->OnClick = [this](TObject*) {
        edtDe->SetText(QString());
        edtAte->SetText(QString());
        Log();
    };
    gridClientes->OnKeyDown = [this](TObject*, Word& k, TShiftState) { GridKeyDown(k); };
    gridConsultas->OnKeyDown = [this](TObject*, Word& k, TShiftState) { GridKeyDown(k); };
    // Attached after the detail edits, the period and the log exist, because Mostra uses them all;
    // the first Busca below can already raise it.
    qryClientes->AfterScroll = [this](TDataSet*) { Mostra(); };
    // Showing the form starts the timer too, so the list filled by the constructor is read once
    // more shortly after it appears.
    OnShow = [this](TObject*) {
        Timer1->SetEnabled(true);
        if (edtBusca->CanFocus()) edtBusca->SetFocus();
    };
    OnResize = [this](TObject*) { Ajusta(); };
    Busca();
}

// The timer and the scroll handler are stopped first, so that closing the queries cannot start a
// search or call Mostra on a screen being torn down. Each data source is deleted before the query
// it points to.
TcadClientesOnlineF::~TcadClientesOnlineF()
{
    Timer1->SetEnabled(false);
    qryClientes->AfterScroll = nullptr;
    qryClientes->Close();
    qryConsultas->Close();
    delete dsConsultas;
    delete qryConsultas;
    delete dsClientes;
    delete qryClientes;
}

// Keeps the design margins as the form is resized: at a client width of 800 the grid gets 752 and
// its first column 396, the constructor's values. The lower limits of 100 and 60 keep the widths
// positive in a very narrow window.
void TcadClientesOnlineF::Ajusta()
{
    const int w = ClientWidth();
    gridClientes->SetWidth(std::max(w - 48, 100));
    if (TColumn* c = gridClientes->Columns(0)) c->SetWidth(std::max(w - 404, 60));
}

// An empty text lists everything and has no parameter to set. Spaces are not trimmed, so a single
// space counts as a search text. The closing Mostra also clears the details when nothing was
// found.
void TcadClientesOnlineF::Busca()
{
    const QString texto = edtBusca->Text();
    qryClientes->Close();
    qryClientes->SQL.SetText(COR::ListSql(!texto.isEmpty()));
    if (!texto.isEmpty()) qryClientes->ParamByName(QStringLiteral("pBusca")).SetAsString(COR::Pattern(texto));
    qryClientes->Open();
    Mostra();
}

// Without a current row each detail is emptied, so the values of the previous entry do not stay on
// screen. The log is refreshed last, after the details are filled.
void TcadClientesOnlineF::Mostra()
{
    const bool linha = qryClientes->Active() && !qryClientes->IsEmpty();
    auto texto = [this, linha](const char* f) {
        return linha ? qryClientes->FieldByName(QLatin1String(f))->AsString() : QString();
    };
    // The fantasy name edit shows CLIONLINE_NOME, while the "Nome / Razão" edit shows
    // CLIONLINE_RAZAO.
    const std::pair<TEdit*, const char*> campos[] = {
        {edtRazao, "CLIONLINE_RAZAO"}, {edtFantasia, "CLIONLINE_NOME"},     {edtTel1, "CLIONLINE_TEL1"},
        {edtTel2, "CLIONLINE_TEL2"},   {edtTel3, "CLIONLINE_TEL3"},         {edtCel, "CLIONLINE_CEL"},
        {edtFax, "CLIONLINE_FAX"},     {edtEndereco, "CLIONLINE_ENDERECO"}, {edtBairro, "CLIONLINE_BAIRRO"},
        {edtCep, "CLIONLINE_CEP"},     {edtCidade, "CLIONLINE_CIDADE"},     {edtEstado, "CLIONLINE_ESTADO"},
        {edtEmail, "CLIONLINE_EMAIL"}, {edtSite, "CLIONLINE_SITE"},         {edtIE, "CLIONLINE_INS_ESTADUAL"},
        {edtCnpj, "CLIONLINE_CNPJ"},   {edtSegmento, "CLIONLINE_SEGMENTO"}, {edtConsultas, "CLIONLINE_CONSULTAS"}};
    for (const auto& [edit, field] : campos) edit->SetText(texto(field));
    QString cadastro;
    if (linha) {
        TField* f = qryClientes->FieldByName(QStringLiteral("CLIONLINE_DATA"));
        // An empty date, or the zero date 30/12/1899, shows nothing.
        if (!f->IsNull() && int(f->AsDateTime()) != 0)
            cadastro = rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime());
    }
    edtData->SetText(cadastro);
    // A half-typed period makes Log throw. Handled here, it is reported without breaking off the
    // scroll or search that called Mostra; from the OK button the exception goes on to the caller.
    try {
        Log();
    } catch (...) {
        Application->HandleException(this, std::current_exception());
    }
}

void TcadClientesOnlineF::Log()
{
    const bool linha = qryClientes->Active() && !qryClientes->IsEmpty();
    // Read before the query is closed: when the period is refused, the log already shown stays
    // open with its count.
    const COR::TPeriod p = COR::ReadPeriod(edtDe->Text(), edtAte->Text());
    qryConsultas->Close();
    qryConsultas->SQL.SetText(COR::LogSql(p.Set));
    // With no current customer the code -1 is asked for, so the query still opens.
    qryConsultas->ParamByName(QStringLiteral("pCodigo"))
        .SetAsInteger(linha ? qryClientes->FieldByName(QStringLiteral("CLIONLINE_CODIGO"))->AsInteger() : -1);
    if (p.Set) {
        qryConsultas->ParamByName(QStringLiteral("pDe")).SetValue(QDateTime(p.From, QTime(0, 0)));
        // The end is the midnight after the last day, compared with "less than": a period ending
        // 31/01/2024 binds 01/02/2024 00:00 and takes in all of the 31st.
        qryConsultas->ParamByName(QStringLiteral("pAte")).SetValue(QDateTime(p.To.addDays(1), QTime(0, 0)));
    }
    qryConsultas->Open();
    lblConsultas->SetCaption(QString::number(qryConsultas->RecordCount()));
}

void TcadClientesOnlineF::Registra()
{
    if (!qryClientes->Active() || qryClientes->IsEmpty()) return;
    // The code is taken before Busca, which reopens the query and loses the current row. Locate
    // then returns to the same customer, so the raised counter and the new log line are shown for
    // it.
    const int codigo = qryClientes->FieldByName(QStringLiteral("CLIONLINE_CODIGO"))->AsInteger();
    COR::RecordLookUp(*db_, codigo, UserCode, UserLogin, QDateTime::currentDateTime());
    Busca();
    qryClientes->Locate(QStringLiteral("CLIONLINE_CODIGO"), codigo);
    Mostra();
}

// Zeroing the key marks it as handled, so the grid does not act on it as well. Escape goes back to
// the search without changing its text.
void TcadClientesOnlineF::GridKeyDown(Word& key)
{
    if (key == VK_RETURN) {
        key = 0;
        Registra();
    } else if (key == VK_ESCAPE) {
        key = 0;
        if (edtBusca->CanFocus()) edtBusca->SetFocus();
    }
}

void TcadClientesOnlineF::btnImportarClick(TObject*)
{
    if (!remote_) return;
    ProgressBar1->SetPosition(0);
    ProgressBar1->SetVisible(true);
    // The progress callback processes events while the import runs, so the button is disabled
    // first to keep a second click from starting another import inside this one.
    btnImportar->SetEnabled(false);
    btnImportar->SetCaption(QStringLiteral("AGUARDE..."));
    const COR::TImportResult r = COR::Import(*db_, *remote_, [this](int done, int total) {
        // The maximum is kept at 1 or more, since a Qt progress bar with a range of 0 to 0 shows a
        // busy indicator instead of a position.
        ProgressBar1->SetMax(std::max(total, 1));
        ProgressBar1->SetPosition(done);
        QCoreApplication::processEvents();
    });
    if (!r.Ok) {
        // The button stays waiting until the screen is opened again.
        Application->HandleException(this, std::make_exception_ptr(rtl::Exception(r.Error)));
        return;
    }
    // The number shown is the rows read, including nameless ones and those whose save failed.
    ShowMessage(COR::DoneMessage(r.Read));
    ProgressBar1->SetPosition(ProgressBar1->Max());
    // Searches again with the text now in the search box, so imported customers that do not match
    // it are not listed.
    Busca();
    ProgressBar1->SetVisible(false);
    btnImportar->SetEnabled(true);
    btnImportar->SetCaption(kImportarCaption);
}

namespace cadClientesOnlineU {

// The host is checked once, at registration: without one the screen is not registered. The form
// lives on the stack of the callback, so each opening builds a new one and closing it releases its
// queries.
void RegisterScreens()
{
    rtl::TIniFile ini(FuncoesU::InstallationSettingsFileName());
    if (ini.ReadString(QStringLiteral("ClientesOnline"), QStringLiteral("Host"), QString()).trimmed().isEmpty()) return;
    PrincipalScreens::Register(QStringLiteral("TcadClientesOnlineF"), [](TprincipalF&) {
        TcadClientesOnlineF form(nullptr);
        form.ShowModal();
    });
}

} // namespace cadClientesOnlineU
