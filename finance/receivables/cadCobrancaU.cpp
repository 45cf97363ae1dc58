/*
 * Puts a panel over the console's grid that lists, adds, edits and deletes collection entries, and
 * hangs the value change, e-mail copy and spreadsheet export on the same object. HookConsole
 * creates the object and wires the menu entries; HistoricoDe finds it again by its object name.
 * Reabrir loads the list for the console's current row, and Mostrar copies the list's current
 * entry into the boxes. Two members steer the flow: novo_ keeps list movement from overwriting an
 * entry being typed, and codigo_ is the key Salvar and Excluir act on. Writes go through
 * CobrancaGrava, whose exceptions are shown with Falha.
 */
#include "finance/receivables/cadCobrancaU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalServicesRules.h"
#include "core/principalU.h"
#include "finance/receivables/CobrancaGrava.h"
#include "finance/receivables/ConsoleAcoes.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "finance/receivables/cadReceberDialogosU.h"
#include "finance/receivables/cadRemessaBoletoU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"

#include <QCoreApplication>
#include <QKeyEvent>

using rtl::TDateTime;

namespace cadCobrancaU {

namespace {

using ConsoleAcoes::Falha;
using ConsoleAcoes::Selecionadas;

TButton* Botao(QWidget* p, const char* nome, const QString& texto, int x, int y, int w)
{
    return ConsoleAcoes::Botao(p, nome, texto, x, y, w, 26);
}

const QString kVazio = QStringLiteral("  /  /   00:00");

// Dereferences dadosF unchecked, so the data module must exist before a THistorico is built.
TDatabase& Db() { return *dadosF->Dados; }


// Gives 0 alike for a closed or empty query, a missing field and a NULL, so callers test for a
// positive key instead of checking the dataset themselves.
int Campo(TQuery* q, const char* nome)
{
    if (!q->Active() || q->IsEmpty()) return 0;
    TField* f = q->FindField(QLatin1String(nome));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}


// A NULL date becomes the blank mask, the same text the boxes hold when there is no entry.
QString Quando(TField* f)
{
    return f->IsNull() ? kVazio : rtl::FormatDateTime(QStringLiteral("dd/mm/yy hh:nn"), f->AsDateTime());
}

TEdit* Caixa(QWidget* p, const QString& rotulo, const char* nome, int x, int y, int w)
{
    auto* l = new TLabel(p);
    l->SetCaption(rotulo);
    l->SetBounds(x, y, 100, 18);
    auto* e = new TEdit(p);
    // The label remembers its box through this property; Dispor looks it up to move the pair
    // together.
    l->setProperty("rotuloDe", QVariant::fromValue<QObject*>(e));
    e->SetName(QLatin1String(nome));
    e->SetBounds(x + 100, y - 2, w, 22);
    return e;
}

// "Excluir" stays off for the company the installation names.
bool ExcluirBloqueado()
{
    // The setting is compared as a prefix, ignoring case and outer blanks: "abc" blocks a company
    // registered as "Abc Ltda". A blank setting has to return early, since every name starts with
    // an empty text and deletion would be blocked everywhere.
    const QString nome = FuncoesU::MiravSetting(QStringLiteral("CobrancaEmpresaSemExcluir")).trimmed().toUpper();
    if (nome.isEmpty() || !dadosF) return false;
    return Db()
        .QueryValue(QStringLiteral("SELECT FIRST 1 RAZAO_SOCIAL FROM EMPRESA"))
        .toString()
        .trimmed()
        .toUpper()
        .startsWith(nome);
}

} // namespace

// Being a child of pnlParcelas, the object lives as long as that panel. The query and data source
// are not given a Qt parent here; the destructor frees them.
THistorico::THistorico(TcadConsultaReceberF& c) : QObject(c.pnlParcelas), c_(c)
{
    setObjectName(QStringLiteral("HistoricoCobranca"));
    QWidget* parent = c.pnlParcelas;
    pnlHistorico = new TPanel(parent);
    pnlHistorico->SetName(QStringLiteral("pnlHistorico"));
    pnlHistorico->hide();
    qryHistorico = new TQuery(&Db());
    dsHistorico = new TDataSource(qryHistorico);
    grdHistorico = new TDBGrid(pnlHistorico);
    grdHistorico->SetName(QStringLiteral("grdHistorico"));
    grdHistorico->SetDataSource(dsHistorico);
    grdHistorico->SetReadOnly(true);
    grdHistorico->SetBounds(4, 4, 360, 194);
    grdHistorico->AddColumn(QStringLiteral("COBRANCA_DTCOB"), QString::fromUtf8("Dt.Cobrança"), 80);
    grdHistorico->AddColumn(QStringLiteral("COBRANCA_DTPROX"), QStringLiteral("Prox.Cobrança"), 80);
    grdHistorico->AddColumn(QStringLiteral("USUARIO_LOGIN"), QString::fromUtf8("Usuário"), 80);
    grdHistorico->AddColumn(QStringLiteral("COBRANCA_OSNF"), QStringLiteral("Os/NF"), 90);
    edtDtCobranca = Caixa(pnlHistorico, QString::fromUtf8("Dt.Cobrança:"), "edtDtCobranca", 372, 8, 130);
    edtProxContato = Caixa(pnlHistorico, QString::fromUtf8("Próx.Contato:"), "edtProxContato", 372, 34, 130);
    edtOsNf = Caixa(pnlHistorico, QStringLiteral("Os/NF:"), "edtOsNf", 372, 60, 200);
    edtOsNf->SetReadOnly(true);
    for (TEdit* e : {edtDtCobranca, edtProxContato}) {
        // Sixteen characters is exactly the length of "dd/mm/yyyy hh:nn", the format Novo writes.
        e->SetMaxLength(16);
        e->SetText(kVazio);
    }
    auto* l = new TLabel(pnlHistorico);
    l->SetCaption(QString::fromUtf8("Histórico:"));
    l->SetBounds(372, 86, 100, 18);
    rotuloHistorico_ = l;
    mmHistorico = new TMemo(pnlHistorico);
    mmHistorico->SetName(QStringLiteral("mmHistorico"));
    mmHistorico->SetBounds(372, 104, 300, 60);
    // Routes the memo's key presses through eventFilter for the capitals and the Esc key.
    mmHistorico->installEventFilter(this);
    btnNovo = Botao(pnlHistorico, "btnNovoHist", QStringLiteral("Novo"), 372, 168, 72);
    btnCancelar = Botao(pnlHistorico, "btnCancelarHist", QStringLiteral("Cancelar"), 448, 168, 72);
    btnSalvar = Botao(pnlHistorico, "btnSalvarHist", QStringLiteral("Salvar"), 524, 168, 72);
    btnOcultar = Botao(pnlHistorico, "btnOcultarHist", QStringLiteral("Ocultar"), 600, 168, 72);
    pmHistorico = new TPopupMenu(grdHistorico);
    miIncluir = pmHistorico->Add(QStringLiteral("Incluir"));
    miExcluir = pmHistorico->Add(QStringLiteral("Excluir"));
    grdHistorico->SetPopupMenu(pmHistorico);
    // Evaluated each time the menu opens, because codigo_ changes with the list and is 0 while a
    // new entry is typed.
    pmHistorico->OnPopup = [this](TObject*) { miExcluir->SetEnabled(codigo_ > 0 && !ExcluirBloqueado()); };

    // Under the grid, in the free cell of the totals beside "Qtd.Clientes:".
    const QRect q = c.lblQtdClientes->geometry();
    // Offsets are taken from the client count label: the first button spans 196 to 296 from its
    // left edge, and the second starts at 300, leaving a gap of 4.
    btnHistCobr = Botao(parent, "btnHistCobr", QStringLiteral("Hist. de Cobr."), q.x() + 196, q.y() - 3, 100);
    btnExportar = Botao(parent, "btnExportar", QStringLiteral("Exportar"), q.x() + 300, q.y() - 3, 90);
    // Botao fixes the height at 26, so the two buttons beside the totals are lowered to 22
    // afterwards.
    btnHistCobr->resize(100, 22);
    btnExportar->resize(90, 22);

    Abrir = [](const QString& f) { win::ShellExecute(QStringLiteral("open"), f); };
    btnHistCobr->OnClick = [this](TObject*) { Alternar(); };
    btnOcultar->OnClick = [this](TObject*) { Alternar(); };
    btnNovo->OnClick = [this](TObject*) { Novo(); };
    miIncluir->OnClick = [this](TObject*) { Novo(); };
    btnSalvar->OnClick = [this](TObject*) { Salvar(); };
    btnCancelar->OnClick = [this](TObject*) { Cancelar(); };
    miExcluir->OnClick = [this](TObject*) { Excluir(); };
    btnExportar->OnClick = [this](TObject*) { Exportar(); };
    // Moving through the list refreshes the boxes, except while a new entry is open, when that
    // would wipe what the user typed.
    dsHistorico->OnDataChange = [this](TDataSource*, TField*) {
        if (!novo_) Mostrar();
    };
}

// Returning true swallows the key, false lets the memo handle it.
bool THistorico::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mmHistorico || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Escape) {
        edtDtCobranca->setFocus();
        return true;
    }
    const QString t = k->text();
    // Ctrl combinations pass untouched so that shortcuts keep working. The event sent below comes
    // back through this same filter, but its text is already upper case, so it falls to the final
    // return and reaches the memo instead of looping.
    if (t.size() == 1 && t[0].isLower() && !(k->modifiers() & Qt::ControlModifier)) {
        QKeyEvent maiuscula(QEvent::KeyPress, k->key(), k->modifiers(), t.toUpper(), k->isAutoRepeat(), k->count());
        QCoreApplication::sendEvent(mmHistorico, &maiuscula); // the memo's own length limit still applies
        return true;
    }
    return false;
}

THistorico::~THistorico()
{
    // The grid goes after this object; it must not read the list being freed.
    grdHistorico->SetDataSource(nullptr);
    // The data source goes first because it was built on the query and would otherwise outlive it.
    delete dsHistorico;
    delete qryHistorico;
}

// Reads two kinds of entry: those of the customer that name no instalment, and those whose
// instalment list contains the current row's key. It also ends any new entry in progress.
void THistorico::Reabrir()
{
    qryHistorico->Close();
    qryHistorico->SQL.SetText(
        QStringLiteral("SELECT * FROM CAD_COBRANCA WHERE (COD_CLIENTE = :pCliente AND COBRANCA_RECEBER IS "
                       "NULL) OR COBRANCA_RECEBER CONTAINING :pRec ORDER BY COBRANCA_DTCOB DESC, "
                       "COBRANCA_CODIGO DESC"));
    // Without a customer the parameter becomes -1 rather than 0, so that rows stored with customer
    // 0 are not picked up.
    const int cliente = Campo(c_.qryReceber, "COD_CLIENTE");
    qryHistorico->ParamByName(QStringLiteral("pCliente")).SetAsInteger(cliente > 0 ? cliente : -1);
    // The commas around the key make the substring search match whole keys: ",12," is found in
    // ",7,12,30," but not in ",112,".
    qryHistorico->ParamByName(QStringLiteral("pRec"))
        .SetAsString(QStringLiteral(",") + QString::number(Campo(c_.qryReceber, "REC_CODIGO")) + QLatin1Char(','));
    qryHistorico->Open();
    for (const char* f : {"COBRANCA_DTCOB", "COBRANCA_DTPROX"})
        qryHistorico->FieldByName(QString::fromLatin1(f))->DisplayFormat = QStringLiteral("dd/mm/yy");
    novo_ = false;
    // With no entry there is nothing to edit, so the boxes, Cancelar and Salvar stay disabled
    // until Novo enables them.
    const bool vazio = qryHistorico->IsEmpty();
    for (QWidget* w : QList<QWidget*>{edtDtCobranca, edtProxContato, edtOsNf, mmHistorico, btnCancelar, btnSalvar})
        w->setEnabled(!vazio);
    // Called explicitly because the data change handler does nothing if novo_ was still set while
    // the query opened.
    Mostrar();
}

// Also sets codigo_, so the boxes and the key that Salvar and Excluir use change together; 0 means
// no entry is shown.
void THistorico::Mostrar()
{
    if (!qryHistorico->Active() || qryHistorico->IsEmpty()) {
        codigo_ = 0;
        edtDtCobranca->SetText(kVazio);
        edtProxContato->SetText(kVazio);
        edtOsNf->SetText({});
        mmHistorico->SetText({});
        return;
    }
    codigo_ = qryHistorico->FieldByName(QStringLiteral("COBRANCA_CODIGO"))->AsInteger();
    edtDtCobranca->SetText(Quando(qryHistorico->FieldByName(QStringLiteral("COBRANCA_DTCOB"))));
    edtProxContato->SetText(Quando(qryHistorico->FieldByName(QStringLiteral("COBRANCA_DTPROX"))));
    edtOsNf->SetText(qryHistorico->FieldByName(QStringLiteral("COBRANCA_OSNF"))->AsString());
    mmHistorico->SetText(qryHistorico->FieldByName(QStringLiteral("COBRANCA_HISTORICO"))->AsString());
}

// The entries on the left half, the boxes and buttons on the right one.
void THistorico::Dispor(int largura)
{
    // For a width of 1000, x0 is 500 and resto 496: the grid ends at 496, and the four buttons get
    // (496 - 12) / 4 = 121 each, at 500, 625, 750 and 875, ending at 996.
    const int x0 = largura / 2, resto = largura - x0 - 4;
    grdHistorico->SetBounds(4, 4, x0 - 8, 194);
    int y = 8;
    for (QWidget* e : QList<QWidget*>{edtDtCobranca, edtProxContato, edtOsNf}) {
        for (QWidget* l : pnlHistorico->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (l->property("rotuloDe").value<QObject*>() == e) l->setGeometry(x0, y, 90, 18);
        e->setGeometry(x0 + 90, y - 2, resto - 90, 22);
        y += 26;
    }
    rotuloHistorico_->setGeometry(x0, 86, 100, 18);
    mmHistorico->setGeometry(x0, 104, resto, 60);
    const int w = (resto - 12) / 4;
    int x = x0;
    for (QWidget* b : QList<QWidget*>{btnNovo, btnCancelar, btnSalvar, btnOcultar}) {
        b->setGeometry(x, 168, w, 26);
        x += w + 4;
    }
}

void THistorico::Alternar()
{
    // Runs before the visibility test, so hiding the panel also discards an unfinished new entry.
    Reabrir();
    QWidget* g = c_.suiDBGrid1;
    if (pnlHistorico->isVisible()) {
        pnlHistorico->hide();
        return;
    }
    // Over the lower rows of the grid, so the console's own layout moves it with the totals.
    pnlHistorico->SetBounds(g->x(), g->y() + g->height() - 202, g->width(), 202);
    Dispor(g->width());
    // The panel must be shown before Novo is called below, because Novo calls Alternar again
    // whenever it finds the panel hidden.
    pnlHistorico->show();
    pnlHistorico->raise();
    if (qryHistorico->IsEmpty()) Novo();
}

// Opens a blank entry for the selected instalments; nothing is written until Salvar.
void THistorico::Novo()
{
    if (!pnlHistorico->isVisible()) Alternar();
    for (QWidget* w : QList<QWidget*>{edtDtCobranca, edtProxContato, edtOsNf, mmHistorico, btnCancelar, btnSalvar})
        w->setEnabled(true);
    // Set after the possible Alternar above, whose Reabrir would switch it off again.
    novo_ = true;
    codigo_ = 0;
    // The instalments of the entry: the selected rows, with their sale numbers.
    parcelas_ = Selecionadas(c_);
    QString osnf;
    // NF wins over NOTA_FISCAL when both are filled: a row with NF "A12" and another with only
    // NOTA_FISCAL 345 give "A12 345 ". The joined text is then cut to 250 characters.
    for (int rec : parcelas_)
        osnf += Db().QueryValue(
                        QStringLiteral(
                            "SELECT COALESCE(NF, CAST(NOTA_FISCAL AS VARCHAR(20))) FROM RECEBER WHERE REC_CODIGO = ?"),
                        {rec})
                    .toString()
                    .trimmed() +
                QLatin1Char(' ');
    edtOsNf->SetText(osnf.left(250));
    mmHistorico->SetText({});
    edtProxContato->SetText(kVazio);
    edtDtCobranca->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), rtl::Now()));
    edtOsNf->SetFocus();
}

// Saves the new or the shown entry. On a blank history or a failed write it returns with the boxes
// untouched, so the user can correct and try again.
void THistorico::Salvar()
{
    CobrancaGrava::TEntrada e;
    // Code 0 marks a new entry. Instalments are sent only for a new one, since parcelas_ holds the
    // selection of the last Novo and says nothing about an existing entry.
    e.Codigo = novo_ ? 0 : codigo_;
    e.Cliente = Campo(c_.qryReceber, "COD_CLIENTE");
    e.DtCobranca = edtDtCobranca->Text();
    e.DtProxima = edtProxContato->Text();
    e.OsNf = edtOsNf->Text();
    e.Historico = mmHistorico->Text();
    e.Parcelas = novo_ ? parcelas_ : QList<int>();
    e.Usuario = dadosF->UserCode;
    e.Login = dadosF->UserLogin;
    if (e.Historico.trimmed().isEmpty()) {
        MessageDlg(QString::fromUtf8("Favor informar o histórico!"), mtInformation, {mbOK});
        mmHistorico->SetFocus();
        return;
    }
    try {
        CobrancaGrava::Save(Db(), e, rtl::Now());
    } catch (const std::exception& x) {
        Falha(QString::fromUtf8(x.what()));
        return;
    }
    // The key is taken before Filtrar so the console can return to the same row; Reabrir depends
    // on that row being current.
    const int rec = Campo(c_.qryReceber, "REC_CODIGO");
    c_.Filtrar();
    if (rec > 0) c_.qryReceber->Locate(QStringLiteral("REC_CODIGO"), rec);
    Reabrir();
    MessageDlg(QStringLiteral("Salvo com sucesso!"), mtInformation, {mbOK});
}

void THistorico::Cancelar()
{
    // Cleared before Mostrar, which brings back codigo_ for the list's current entry. The boxes
    // are then blanked and fill again on the next list movement or Reabrir.
    novo_ = false;
    Mostrar();
    edtDtCobranca->SetText(kVazio);
    edtProxContato->SetText(kVazio);
    edtOsNf->SetText({});
    mmHistorico->SetText({});
}

void THistorico::Excluir()
{
    // Checked again here because the menu item's enabled state is refreshed only when the menu
    // opens.
    if (codigo_ <= 0 || ExcluirBloqueado()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir?"), mtConfirmation, {mbOK, mbCancel}) != mrOk) return;
    try {
        CobrancaGrava::Delete(Db(), codigo_);
    } catch (const std::exception& x) {
        Falha(QString::fromUtf8(x.what()));
    }
    // Runs after a failure too, so the list shows what the database really holds.
    Reabrir();
}

void THistorico::AlterarValor()
{
    c_.CodigoEmpresa = -1;
    const int atual = Campo(c_.qryReceber, "REC_CODIGO");
    // The selected keys are fixed before the dialog opens, and the one value entered is applied to
    // all of them in a single call.
    const QList<int> chaves = Selecionadas(c_);
    TcadAlterarVlrReceberF d(&c_);
    d.ShowModal();
    if (d.Confirmado && !chaves.isEmpty()) {
        try {
            CobrancaGrava::ChangeValue(Db(), chaves, d.Valor);
            // PaginaDe may give null, in which case there is no remittance page to refresh.
            if (auto* p = cadRemessaBoletoU::PaginaDe(c_)) p->Atualizar();
        } catch (const std::exception& x) {
            Falha(QString::fromUtf8(x.what()));
        }
    }
    // The console is filtered again even when the dialog was cancelled or the change failed, then
    // put back on the row it was on.
    c_.Filtrar();
    if (atual > 0) c_.qryReceber->Locate(QStringLiteral("REC_CODIGO"), atual);
}

void THistorico::CopiarEmail()
{
    TQuery* q = c_.qryReceber;
    if (!q->Active() || q->IsEmpty()) return;
    // EMAIL is preferred and CLI_EMAIL is the fallback; with neither field the clipboard keeps its
    // content.
    TField* f = q->FindField(QStringLiteral("EMAIL"));
    if (!f) f = q->FindField(QStringLiteral("CLI_EMAIL"));
    if (f) Clipboard()->SetAsText(f->AsString());
}

// Exports the visible grid columns for every row of the result, not just the selected ones.
// Returns the path written, or an empty string when the query is closed or saving fails.
QString THistorico::Exportar()
{
    TQuery* q = c_.qryReceber;
    if (!q->Active()) return {};
    TDBGrid* g = c_.suiDBGrid1;
    QStringList rotulos, campos;
    for (int i = 0; i < g->ColumnCount(); ++i) {
        TColumn* col = g->Columns(i);
        if (!col->Visible()) continue;
        TField* f = q->FindField(col->FieldName());
        campos << col->FieldName();
        // The heading falls back from the grid's title to the field's label and then to the field
        // name, so no column goes out unnamed.
        rotulos << (!col->TitleCaption().isEmpty()
                        ? col->TitleCaption()
                        : (f && !f->DisplayLabel.isEmpty() ? f->DisplayLabel : col->FieldName()));
    }
    QList<QStringList> linhas;
    // Reading the rows moves the console's own query, so the position is kept and restored; an
    // empty result has no record to go back to.
    const int atual = q->RecNo();
    for (q->First(); !q->Eof(); q->Next()) {
        QStringList l;
        for (const QString& c : campos) {
            TField* f = q->FindField(c);
            // DisplayText keeps the formatting of the screen. A missing field still adds a blank
            // cell, otherwise later cells would slide under the wrong headings.
            l << (f ? f->DisplayText() : QString());
        }
        linhas << l;
    }
    if (atual > 0) q->SetRecNo(atual);
    const QString arquivo = win::MapFileForWriting(QStringLiteral("c:\\Rivurudi\\Exportar_Receber.xlsx"));
    QString erro;
    if (!CobrancaGrava::ExportListing(rotulos, linhas).SaveToFile(arquivo, &erro)) {
        Falha(erro);
        return {};
    }
    if (Abrir) Abrir(arquivo);
    return arquivo;
}

void RegisterScreen()
{
    // The registered callbacks are empty; the work is done by the handlers HookConsole installs.
    for (const char* s : {"TcadValorReceberF", "TcadHistoricoCobrancaF"})
        PrincipalScreens::Register(QLatin1String(s), [](TprincipalF&) {});
}

THistorico& HookConsole(TcadConsultaReceberF& c)
{
    // Not deleted here: pnlParcelas owns it. Menu items are looked up by their exact caption,
    // ampersand included, and a caption not found is skipped.
    auto* h = new THistorico(c);
    if (TMenuItem* i = c.ItensMenu.value(QStringLiteral("&Valor"))) i->OnClick = [h](TObject*) { h->AlterarValor(); };
    if (TMenuItem* i = c.ItensMenu.value(QStringLiteral("Copiar email")))
        i->OnClick = [h](TObject*) { h->CopiarEmail(); };
    if (TMenuItem* i = c.ItensMenu.value(QString::fromUtf8("&Histórico de Cobrança")))
        i->OnClick = [h](TObject*) {
            // Needed when the panel is already open on another row's entries; Novo does not reload
            // the list.
            h->Reabrir();
            if (!h->pnlHistorico->isVisible()) h->Alternar();
            h->Novo();
        };
    return *h;
}

// Returns null for a console that HookConsole has not been called on.
THistorico* HistoricoDe(TcadConsultaReceberF& c)
{
    return c.pnlParcelas->findChild<THistorico*>(QStringLiteral("HistoricoCobranca"));
}

} // namespace cadCobrancaU
