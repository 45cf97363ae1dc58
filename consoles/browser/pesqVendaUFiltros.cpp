// The browser's filter controls, timers, grid layout, colours and totals bar. The rules are in
// PesqVendaRules; these handlers read the controls, call them and apply what they return.
#include "consoles/browser/PesqVendaDados.h"
#include "consoles/browser/PesqVendaPainelMotoristas.h"
#include "consoles/browser/PesqVendaPintura.h"
#include "consoles/browser/pesqVendaU.h"
#include "consoles/reports/BuscaSuporte.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Shell.h"
#include "platform/win/Workbook.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>

using namespace PesqVendaRules;

namespace {

} // namespace

// Creates the controls, menu items and timers that LigaFiltros then wires, so it must run first.
// Nothing reacts to the user yet, and the timers made here are created switched off.
void TpesqVendaF::CriaFiltros()
{
    auto edit = [this](const char* name, int x, int y, int w) {
        auto* e = new TEdit(this);
        e->SetName(QLatin1String(name));
        e->SetBounds(x, y, w, 24);
        return e;
    };
    auto button = [this](const char* name, const QString& caption, int x, int y, int w) {
        auto* b = new TButton(this);
        b->SetName(QLatin1String(name));
        b->SetCaption(caption);
        b->SetBounds(x, y, w, 26);
        return b;
    };
    Filtros->CriaPeriodo();
    edtMinutos = edit("edtMinutos", 1000, 522, 60);
    btnAtrasadas = button("btnAtrasadas", QStringLiteral("Atualizar"), 1064, 521, 80);
    TPainelMotoristas::TLigacao motoristas;
    // The panel gets functions, not values, so the clock and the settings path are looked up at
    // each use. This matters for the clock, which is set only at the end of this method.
    motoristas.Relogio = [this] { return Relogio(); };
    motoristas.Configuracao = [this] { return ArquivoConfig(); };
    Motoristas = std::make_unique<TPainelMotoristas>(this, *db_, std::move(motoristas));

    int x = 4;
    // Places a button at x and moves x past it with a gap of 2: "Somar" at 4, 60 wide, puts
    // "Exportar" at 66, and that one, 70 wide, puts the total's label at 138. The labels and edits
    // in between advance x by hand, so a changed width shifts all that follows.
    auto barra = [&](const char* name, const QString& caption, int w) {
        TButton* b = button(name, caption, x, 598, w);
        x += w + 2;
        return b;
    };
    btnSomar = barra("btnSomar", QStringLiteral("Somar"), 60);
    btnExportar = barra("btnExportar", QStringLiteral("Exportar"), 70);
    lblTotal = new TLabel(this);
    lblTotal->SetCaption(QStringLiteral("Total:"));
    lblTotal->SetBounds(x, 602, 36, 18);
    x += 38;
    edtTotal = edit("edtTotal", x, 599, 100);
    edtTotal->SetReadOnly(true);
    x += 102;
    lblQtde = new TLabel(this);
    lblQtde->SetCaption(QStringLiteral("Qtde:"));
    lblQtde->SetBounds(x, 602, 36, 18);
    x += 38;
    edtQtde = edit("edtQtde", x, 599, 50);
    edtQtde->SetReadOnly(true);
    x += 52;
    btnContenha = barra("btnContenha", QStringLiteral("&Contenha..."), 90);
    btnIniciaCom = barra("btnIniciaCom", QStringLiteral("&Inicia com..."), 90);
    btnAtualizar = barra("btnAtualizar", QStringLiteral("Atualizar"), 70);
    btnFiltro1 = barra("btnFiltro1", QStringLiteral("Ocultar/Exibir Filtro&1"), 140);
    btnFiltro2 = barra("btnFiltro2", QStringLiteral("Ocultar/Exibir Filtro&2"), 140);
    lblRegistros = new TLabel(this);
    lblRegistros->SetName(QStringLiteral("lblRegistros"));
    lblRegistros->SetBounds(4, 630, 400, 20);

    miMostrarCpf = pmHotel->Add(QStringLiteral("Mostrar/Ocultar CPF"));
    pmEstacionamento->Add(QStringLiteral("Mostrar/Ocultar CPF"))->OnClick = [this](TObject*) { MostrarOcultarCpf(); };

    auto timer = [this](const char* name, int ms) {
        auto* t = new TTimer(this);
        t->SetName(QLatin1String(name));
        t->SetInterval(ms);
        t->SetEnabled(false);
        return t;
    };
    // One millisecond only postpones the work to the next turn of the event loop. Timer4 is the
    // pause after typing, and Timer6 gets its real interval from PesquisaKeyDown.
    Timer1 = timer("Timer1", 1);
    Timer4 = timer("Timer4", 800);
    Timer6 = timer("Timer6", 1000);
    TimerDiarias->SetInterval(6000);
    // The clock is a replaceable function. Code such as Pintura calls it without a test, so it
    // must be set before the first painting.
    Relogio = [] { return QDateTime::currentDateTime(); };
}

// Wires the controls to their methods. It uses the controls, timers and menu item made by
// CriaFiltros without null tests, so it cannot run before it.
void TpesqVendaF::LigaFiltros()
{
    edtPesquisa->OnChange = [this](TObject*) { PesquisaChange(); };
    edtPesquisa->OnEnter = [this](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = true;
        CodigoAbrir = 0;
    };
    // Enter is taken as its character, so that it does not reach the grid that gets the focus.
    edtPesquisa->OnKeyPress = [this](TObject*, QChar& key) {
        if (key != QChar(13)) return;
        key = QChar();
        Word vk = VK_RETURN;
        PesquisaKeyDown(vk);
    };
    // Enter is left out here because OnKeyPress already passes it on; handling it in both would
    // start the search twice.
    edtPesquisa->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key != VK_RETURN) PesquisaKeyDown(key);
    };
    for (TButton* b : {btnContenha, btnIniciaCom})
        b->OnClick = [this](TObject*) {
            if (edtPesquisa->CanFocus()) edtPesquisa->SetFocus();
            ExecutaPesquisa();
        };
    btnAtualizar->OnClick = [this](TObject*) { ExecutaPesquisa(); };
    btnFiltro1->OnClick = [this](TObject*) {
        // Both panels follow the state of the first one, so they end up alike even if only one of
        // them was visible.
        const bool v = !pnlApartamentos->isVisible();
        pnlApartamentos->SetVisible(v);
        pnlLegenda->SetVisible(v);
    };
    btnFiltro2->OnClick = [this](TObject*) { Filtros->AlternaFiltro2(); };
    edtMinutos->OnExit = [this](TObject*) {
        // Saved on leaving the box. Blanks are trimmed and a text that is not a whole number is
        // stored as 0: " 15 " gives 15, "abc" gives 0. LeMinutos reads the same key back.
        rtl::TIniFile ini(ArquivoConfig());
        ini.WriteString(QStringLiteral("CONFIG"), QStringLiteral("TEMPO_ENTREGA"),
                        QString::number(edtMinutos->Text().trimmed().toInt()));
    };
    // The overdue counters come with the delivery state actions; the refresh finds the row again.
    btnAtrasadas->OnClick = [this](TObject*) { AtualizaPesquisa(); };
    LigaLegenda();

    // The timers repeat by nature, so each handler switches its own off first and acts once per
    // start. Doing it first also keeps a slow search from being entered again by the same timer.
    Timer1->OnTimer = [this](TObject*) {
        Timer1->SetEnabled(false);
        LayoutSalvo();
    };
    Timer4->OnTimer = [this](TObject*) {
        Timer4->SetEnabled(false);
        Incremental();
    };
    Timer6->OnTimer = [this](TObject*) {
        Timer6->SetEnabled(false);
        if (!pesquisando_) PesquisaNoFoco();
    };

    // Reaching the grid cancels a pending search by typing, which would otherwise replace the rows
    // while the user is on them.
    suiDBGrid1->OnEnter = [this](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = false;
        Timer4->SetEnabled(false);
    };
    suiDBGrid1->OnTitleClick = [this](TColumn* c) {
        if (c) TituloClick(c->FieldName());
    };
    // The cells are drawn by the colour rules alone: the grid's own drawing would be painted over.
    PesqVendaPintura::Liga(
        *suiDBGrid1, *qryLocaliza, [this] { return Pintura(); }, [this] { return BoRecebidaLinha(); });
    // A key that is handled is set to 0 so that the grid does not act on it as well. The shortcuts
    // go through the buttons and respect their enabled state, so a key cannot do what its button
    // refuses.
    suiDBGrid1->OnKeyDown = [this](TObject*, Word& key, TShiftState shift) {
        if (key == VK_F5) {
            key = 0;
            AtualizaPesquisa();
        } else if (key == VK_DELETE) {
            key = 0;
            if (btnExcluir->Enabled()) btnExcluir->Click();
        } else if (key == VK_F8) {
            key = 0;
            if (btnTransmitir->Enabled()) btnTransmitir->Click();
        } else if (key == VK_F10) {
            key = 0;
            if (btnComprovante->Enabled()) btnComprovante->Click();
        } else if (shift.Contains(ssCtrl) && (key == 'A' || key == 41) && qryLocaliza->Active() &&
                   !qryLocaliza->IsEmpty()) {
            key = 0;
            // Rows are selected by index from 0, and the grid is repainted once at the end.
            for (int i = 0; i < qryLocaliza->RecordCount(); ++i) suiDBGrid1->SelectRow(i, true);
            suiDBGrid1->Invalidate();
        }
    };
    btnSomar->OnClick = [this](TObject*) { SomaGrade(); };
    lblRegistros->OnClick = [this](TObject*) {
        lblRegistros->SetCaption(QStringLiteral("Somando...                    "));
        lblRegistros->SetCaption(QStringLiteral("Registro encontrados: ") +
                                 QString::number(qryLocaliza->Active() ? qryLocaliza->RecordCount() : 0));
    };
    btnExportar->OnClick = [this](TObject*) { ExportaExcel(); };
    miMostrarCpf->OnClick = [this](TObject*) { MostrarOcultarCpf(); };
    // Runs after each opening of the query, since the fields may be new and their formats and text
    // handlers have to be set again.
    qryLocaliza->AfterOpen = [this](TDataSet*) {
        lblRegistros->SetCaption(QStringLiteral("Registro encontrados: CLIQUE P/ SOMAR"));
        // The generic mode is left out, so the button keeps there whatever state it was given
        // elsewhere.
        if (Modo() != TModo::Generico) btnOutrosServicos->SetEnabled(!qryLocaliza->IsEmpty());
        PesqVendaDados::Formata(*qryLocaliza, Modo());
        // The position counts from 1 and the fields from 0: position 6 is Fields(5). The test
        // leaves the handler out when the mode has no such column or the query returned fewer
        // fields.
        const int cpf = PosicaoColuna(Modo(), QStringLiteral("CPF_CNPJ"));
        if (cpf > 0 && cpf <= qryLocaliza->FieldCount())
            qryLocaliza->Fields(cpf - 1)->OnGetText = [](TField* f, QString& t, bool) {
                t = TextoCpfCnpj(f->AsString());
            };
        // Called here and on each scroll, so the buttons match the first row as well as the rows
        // moved to later.
        BotoesDaLinha();
    };
    qryLocaliza->AfterScroll = [this](TDataSet*) { BotoesDaLinha(); };
}

// Compares with the exact text of the status column. A closed or empty query gives false, so the
// row's buttons go off together when there is no row.
bool TpesqVendaF::LinhaOrcamento() const
{
    return qryLocaliza->Active() && !qryLocaliza->IsEmpty() &&
           qryLocaliza->FieldByName(QStringLiteral("STATUS_NOTA"))->AsString() == QStringLiteral("ORÇAMENTO");
}

// Sets the buttons from the mode and the row. In rental mode receivables stay available whatever
// the row is, while partial receipt and the receipts list stay off even for an open order.
void TpesqVendaF::BotoesDaLinha()
{
    const bool locacao = Modo() == TModo::Locacao;
    const bool orcamento = LinhaOrcamento();
    btnEncerrar->SetEnabled(orcamento);
    TrocaAptoDaLinha();
    btnContasReceber->SetEnabled(orcamento || locacao);
    btnReceberParcial->SetEnabled(orcamento && !locacao && ParcialDisponivel());
    btnRecebimentos->SetEnabled(orcamento && !locacao);
}

void TpesqVendaF::PesquisaChange()
{
    Filtros->ArvoreNoTopo(edtPesquisa->Text().trimmed().isEmpty());
    // Off and on again restarts the count, so the search waits for a pause in typing. With the 800
    // ms set at creation, keys at 0, 300 and 600 ms give one search at about 1400 ms.
    Timer4->SetEnabled(false);
    Timer4->SetEnabled(true);
}

// Handles Esc, Enter, down arrow and page down; other keys leave untouched. The last three move to
// the grid, but only Enter also starts a search.
void TpesqVendaF::PesquisaKeyDown(Word& key)
{
    if (key == VK_ESCAPE) {
        key = 0;
        Close();
        return;
    }
    if (key != VK_RETURN && key != VK_DOWN && key != VK_NEXT) return;
    if (key == VK_RETURN) {
        // Enter begins a fresh search: the code to open is dropped and the note filter is marked
        // to be emptied.
        CodigoAbrir = 0;
        ApagaNotas = true;
        Timer6->SetEnabled(false);
        // The search goes through the timer so that the key handler ends and the grid gets the
        // focus first. It waits a full second with incremental search and practically nothing
        // without it.
        Timer6->SetInterval(Filtros->Incremental() ? 1000 : 1);
        Timer6->SetEnabled(true);
    }
    key = 0;
    const QString t = edtPesquisa->Text();
    if (t == UltimaPesquisa && !t.isEmpty() && !Filtros->Incremental()) UltimaPesquisa.clear();
    if (suiDBGrid1->CanFocus()) suiDBGrid1->SetFocus();
}

void TpesqVendaF::Incremental()
{
    // If the user has left the box since the last key, the typed text is neither remembered nor
    // searched.
    if (!edtPesquisa->hasFocus()) return;
    UltimaPesquisa = edtPesquisa->Text();
    // pesquisando_ guards against starting a search while one is still running.
    if (!Filtros->Incremental() || pesquisando_) return;
    PesquisaNoFoco();
    // When nothing was found the user is put back in the box, since there is no row to go to.
    if (edtPesquisa->CanFocus() && qryLocaliza->Active() && qryLocaliza->IsEmpty()) edtPesquisa->SetFocus();
}

// Used by the searches that Timer4 and Timer6 start; button searches call ExecutaPesquisa
// directly.
void TpesqVendaF::PesquisaNoFoco()
{
    // A timer's search keeps the control the user is on: the wait window must not leave the
    // browser without the focus.
    QPointer<QWidget> foco = QApplication::focusWidget();
    ExecutaPesquisa();
    // The QPointer turns null if the control is destroyed during the search. A control outside the
    // browser is left alone too, so a search does not pull the user back from another window.
    if (!isVisible() || !foco || !isAncestorOf(foco)) return;
    activateWindow();
    foco->setFocus();
}

QString TpesqVendaF::ArquivoConfig() const
{
    // The station's file whatever the case of its name, as the other readers find it.
    const QDir pasta(dadosF ? dadosF->WorkingFolder() : QDir::currentPath());
    for (const QString& nome : pasta.entryList(QDir::Files))
        if (nome.compare(QLatin1String("config.ini"), Qt::CaseInsensitive) == 0) return pasta.filePath(nome);
    // With no match the lower-case name is returned although the file does not exist: readers then
    // get their defaults, and the first write has a path to use.
    return pasta.filePath(QStringLiteral("config.ini"));
}

void TpesqVendaF::LeMinutos()
{
    const rtl::TIniFile ini(ArquivoConfig());
    // A missing file or key shows 0.
    edtMinutos->SetText(QString::number(ini.ReadInteger(QStringLiteral("CONFIG"), QStringLiteral("TEMPO_ENTREGA"), 0)));
}

// Adds up the rows of the open query and shows total and count. The bar is shown only to a user
// whose SUPERVISOR is "S"; the sum is computed for others too, into hidden boxes.
void TpesqVendaF::SomaGrade()
{
    const bool supervisor =
        dadosF && dadosF->qryUsuarios->Active() &&
        dadosF->qryUsuarios->FieldByName(QStringLiteral("SUPERVISOR"))->AsString() == QLatin1String("S");
    // The whole totals and export bar, its own button too.
    for (QWidget* w : std::initializer_list<QWidget*>{btnSomar, btnExportar, btnControleOS, btnFiltro1, btnFiltro2,
                                                      lblTotal, edtTotal, lblQtde, edtQtde})
        w->setVisible(supervisor);
    // Values are gathered as variants and handed over together, so that the rules decide how nulls
    // count.
    std::vector<QVariant> totais;
    if (qryLocaliza->Active()) {
        TField* f = qryLocaliza->FieldByName(QStringLiteral("TOTAL_LIQUIDO"));
        // Walks from the last record to the first. The test on RecNo ends the loop at record 1
        // without relying on Bof alone, and the cursor is left on the first row afterwards.
        for (qryLocaliza->Last(); !qryLocaliza->Bof(); qryLocaliza->Prior()) {
            totais.push_back(f->AsVariant());
            if (qryLocaliza->RecNo() <= 1) break;
        }
        qryLocaliza->First();
    }
    // The qualified name is needed: inside the class, SomaGrade alone would mean this method.
    const TSoma s = PesqVendaRules::SomaGrade(totais);
    edtTotal->SetText(s.TextoTotal());
    edtQtde->SetText(s.TextoQtde());
}

// Writes the grid's columns to a workbook and opens it. Returns the file's path, or an empty text
// when the query is closed or saving failed. Without a folder given it uses the temporary one.
QString TpesqVendaF::ExportaExcel(const QString& pasta)
{
    if (!qryLocaliza->Active()) return QString();
    win::TWorkbook book;
    book.Title = QStringLiteral("Exportando dados do dbGrid para o Excel");
    const int n = suiDBGrid1->ColumnCount();
    for (int c = 0; c < n; ++c) {
        TField* f = suiDBGrid1->Columns(c)->Field();
        book.SetCell(1, c + 1, f ? f->GetDisplayLabel() : suiDBGrid1->Columns(c)->FieldName());
    }
    // Cells count from 1 and row 1 holds the titles, so the third record's first column goes to
    // row 4, column 1. A column without a field keeps its title and leaves its cells blank.
    int linha = 2;
    for (qryLocaliza->First(); !qryLocaliza->Eof(); qryLocaliza->Next(), ++linha)
        for (int c = 0; c < n; ++c)
            if (TField* f = suiDBGrid1->Columns(c)->Field()) book.SetCell(linha, c + 1, f->Text());
    book.AutoFit();
    const QString dir = pasta.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::TempLocation) : pasta;
    const QString arquivo = QDir(dir).filePath(QStringLiteral("pesquisa_vendas.xlsx"));
    QString erro;
    if (!book.SaveToFile(arquivo, &erro)) {
        // Whatever a failed save left on disk is removed, so that no incomplete workbook is taken
        // for a good one.
        QFile::remove(arquivo);
        MessageDlg(QStringLiteral("Não foi possível exportar os dados: ") + erro, mtError, {mbOK});
        return QString();
    }
    win::ShellExecute(QStringLiteral("open"), arquivo);
    return arquivo;
}

// Changes the column list only; AplicaColunas rebuilds the grid from it.
void TpesqVendaF::MostrarOcultarCpf()
{
    // The sixth place must exist. With exactly six columns, taking off the last leaves five and
    // the insertion at index 5 is at the end, which is still valid.
    if (Colunas.size() < 6) return;
    if (Colunas[5].Campo != QLatin1String("CPF_CNPJ")) {
        // The grid's last column becomes the CPF/CNPJ one at the sixth place: the count stays.
        TColunaGrade cpf = Colunas.back();
        cpf.Campo = QStringLiteral("CPF_CNPJ");
        cpf.Titulo = QStringLiteral("CPF/CNPJ");
        cpf.Largura = 95;
        cpf.Visivel = true;
        Colunas.pop_back();
        Colunas.insert(Colunas.begin() + 5, cpf);
    } else {
        // Once the column is in place it is hidden through its width, switching between 95 and 0;
        // it is not taken out again.
        Colunas[5].Largura = Colunas[5].Largura == 0 ? 95 : 0;
    }
    AplicaColunas();
}

// Gathers in one value all that the colour rules need besides the row itself. It is built anew at
// each call, so a change of mode, minutes or clock shows at the next painting.
TPintura TpesqVendaF::Pintura() const
{
    TPintura p;
    p.Modo = Modo();
    p.Ramo = Empresa("EMPRESA_RAMOATIVIDADE");
    p.AprovarAPrazo = Empresa("APROVARAPRAZO") == QLatin1String("S");
    p.EmpresaServico = Empresa("EMPRESA_SERVICO") == QLatin1String("S");
    p.TrocasErradas = Filtros->TrocasErradas();
    p.Vazio = !qryLocaliza->Active() || qryLocaliza->IsEmpty();
    p.Agora = Relogio();
    p.Minutos = edtMinutos->Text().trimmed().toInt();
    return p;
}

// Gives the received mark of the rental row from the receivables already loaded, or an empty text
// outside rental mode and when no receivable matches. Locate moves that query's cursor.
QString TpesqVendaF::BoRecebidaLinha() const
{
    if (Modo() != TModo::Locacao || !qryLocaliza->Active() || qryLocaliza->IsEmpty() || !qryTodosReceber->Active())
        return QString();
    // The open receivables lookup, read in memory: painting runs no statement.
    const int ref = qryLocaliza->FieldByName(QStringLiteral("REFERENCIA"))->AsInteger();
    if (!qryTodosReceber->Locate(QStringLiteral("NOTA_FISCAL"), ref)) return QString();
    return qryTodosReceber->FieldByName(QStringLiteral("BO_RECEBIDA"))->AsString();
}

// Colunas is the source and the grid a copy of it. Clearing first keeps repeated calls from adding
// the same columns twice.
void TpesqVendaF::AplicaColunas()
{
    suiDBGrid1->ClearColumns();
    for (const TColunaGrade& c : Colunas) {
        TColumn* col = suiDBGrid1->AddColumn(c.Campo, c.Titulo, c.Largura);
        col->SetVisible(c.Visivel);
        col->SetTitleColor(TColor(c.Cor));
    }
}

// Lays the user's saved layout over the columns already set up. A user without a saved row keeps
// the set-up as it is, and the grid is not rebuilt.
void TpesqVendaF::LayoutSalvo()
{
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral("select * from colunas_pesqvenda where usuarios_codigo=:pUsuario"));
    q.ParamByName(QStringLiteral("pUsuario")).SetAsInteger(dadosF ? dadosF->UserCode : 0);
    q.Open();
    if (q.IsEmpty()) return;
    // The rules ask for settings by name and get an invalid value for one the table lacks, so a
    // missing column does not stop the rest of the layout.
    AplicaLayout(Colunas, [&q](const QString& nome) {
        TField* f = q.FindField(nome);
        return f ? f->AsVariant() : QVariant();
    });
    // The parking mode keeps its set-up's title colours.
    const TModo modo = Modo();
    // In the other modes the colours are worked out again from mode and field, after the layout
    // has been applied and before the grid is rebuilt.
    if (modo != TModo::Estacionamento)
        for (TColunaGrade& c : Colunas) c.Cor = CorTituloLayout(modo, c.Campo);
    AplicaColunas();
}

// Sorts by the clicked title: its column gets the key colour, all the others the plain one. The
// current order is passed in with the field, so the rule can take it into account for the next
// one.
void TpesqVendaF::TituloClick(const QString& campo)
{
    if (!qryLocaliza->Active()) return;
    for (int i = 0; i < suiDBGrid1->ColumnCount(); ++i) {
        TColumn* c = suiDBGrid1->Columns(i);
        c->SetTitleColor(TColor(c->FieldName() == campo ? CorTituloChave : CorTitulo));
    }
    Ordem = OrdemDoCampo(Modo(), campo, Ordem);
    ExecutaPesquisa();
}
