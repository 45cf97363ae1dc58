// Logged in as ADM with every screen mirav registers, each console's buttons and menu entries are
// triggered one by one (questions answered with No or Cancel, modal forms closed at once, the
// registered screens recorded instead of opened): none answers with a stand-in for a screen
// that exists, and the screens the console hands over to are reached.

#include "consoles/browser/pesqVendaU.h"
#include "core/miravStartup.h"
#include "core/principalU.h"
#include "finance/cadCaixaNovoU.h"
#include "finance/payables/cadConsultaPagarU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "programs/mirav/MiravScreens.h"
#include "sales/CadVendaU.h"
#include "services/orders/pesqOSU.h"
#include "tests/programs_mirav/SourceScan.h"
#include "tests/support/Station.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The handler runs before the root is handed out, so the walk sees the entries as the handler
// leaves them. A menu without one is returned as it is.
TMenuItem* Dropped(TPopupMenu* menu)
{
    if (menu->OnPopup) menu->OnPopup(nullptr);
    return menu->Items();
}

// Parts of the messages, searched for inside each shown text. The second stops before its last
// letter so that it matches both "implementado" and "implementada".
const QStringList kStandIns = {QStringLiteral("ainda não está disponível"), QStringLiteral("não implementad")};

// One row of the walk's table. Make must be set; Ready and Menus may be empty and are tested
// before they are called.
struct TConsole {
    const char* Name;
    std::function<std::unique_ptr<TForm>(TDatabase&)> Make;
    // Run once the console shows: a search, so that the row actions have a row.
    std::function<void(TForm&)> Ready;
    // The roots of its menus (a popup's OnPopup run first, as when it drops).
    std::function<std::vector<TMenuItem*>(TForm&)> Menus;
    // Registry names the walk must reach.
    QStringList Reaches;
};

class ConsoleWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        vcltest::Reset();
        st.WriteConfig();
        st.Open();
        dadosF->UserLogin = QStringLiteral("ADM");
        dadosF->UserCode = 1;
        dadosF->OpenUsuarios(QStringLiteral("ADM"));
        main = std::make_unique<TprincipalF>();
        // The order matters: the registry is emptied, the real screens are registered, and only
        // then are they replaced by recorders. Replacing them earlier would find nothing
        // available, or be undone by the real registration.
        PrincipalScreens::Reset();
        RegisterCoreScreens();
        RegisterMiravScreens();
        // Every registered screen answers by being recorded: the walk reaches it without opening it.
        const QMap<QString, QString> names = sourcescan::OpenedScreens();
        // Names that the sources mention but nobody registered are skipped and stay unavailable,
        // so the recorders never make a missing screen look present.
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            // Copied because the recorder keeps it by value and runs long after this loop and its
            // map are gone.
            const QString name = it.key();
            if (PrincipalScreens::Available(name))
                PrincipalScreens::Register(name, [this, name](TprincipalF&) { opened << name; });
        }
        Rows();
    }
    // The recorders hold a pointer to this fixture, so the registry is emptied before the fixture
    // goes.
    void TearDown() override
    {
        main.reset();
        PrincipalScreens::Reset();
        vcltest::Reset();
    }
    // One small linked set: customer 8 has sale 10, and the receivable, the payable instalment and
    // the service order all carry that customer and that sale number. An action that goes from a
    // row to its sale therefore has a document to point to.
    void Rows()
    {
        st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'LOJA')");
        st.Exec("INSERT INTO MUNICIPIOS (COD_IBGE, NOME_MUNICIPIO) VALUES (4106902, 'CURITIBA')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, COD_IBGE) VALUES (8, 'MARIA DA "
                "SILVA', 'MARIA', 'ATIVO', 4106902)");
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, COD_DEPARTAMENTO, USUARIO_CODIGO, "
                "ENTRADA_SAIDA, BO_ORCAMENTO, STATUS_NOTA, STATUS, TOTAL_LIQUIDO) VALUES (10, 10, 8, '2026-03-10 "
                "10:00:00', 1, 1, 'SAÍDA', 'N', 'FECHADA', 'NORMAL', 150)");
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, BO_RECEBIDA, DT_VENCIMENTO, PARCELA, VL_PARCELA, "
                "VL_RECEBER, DESCRICAO, NOTA_FISCAL, NF) VALUES (1, 8, 'N', '2026-04-10', 1, 150, 150, 'VENDA 10', 10, "
                "10)");
        // The payable's header goes in before its instalment, which refers to it by CD_CONTASPAGAR
        // 1.
        st.Exec("INSERT INTO CONTASPAGAR (CD_CONTASPAGAR, COD_CLIENTE) VALUES (1, 8)");
        st.Exec("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, TOT_PARCELAS, VLR_PARCELA, VL_RECEBER, "
                "BO_RECEBIDA, DT_VENCIMENTO, NF, DESCRICAO, COD_CLIENTE, NOTA_FISCAL) VALUES (1, 1, 1, 100, 100, 'N', "
                "'2026-04-10', '4512', 'ALUGUEL', 8, 10)");
        st.Exec("INSERT INTO OS (NR_OS, DT_ENTRADA, COD_CLIENTE, COD_DEPARTAMENTO, APARELHO, TOTAL, NOTA_FISCAL) "
                "VALUES (1, '2026-03-01', 8, 1, 'TV', 150, 10)");
    }

    // Triggers one control: the stand-ins it showed are kept, the windows it left open closed, and
    // the console shown again when it closed itself.
    void Trigger(TForm& form, const QString& what, const std::function<void()>& act)
    {
        // Forgets what earlier controls showed, so that the texts read below belong to this one.
        vcltest::Reset();
        act();
        // Lets work that the handler left for the event loop happen now, before the texts are read
        // and the windows closed.
        vcltest::ProcessEvents();
        for (const QString& text : vcltest::ShownTexts())
            for (const QString& s : kStandIns)
                if (text.contains(s)) standIns << what + QStringLiteral(": ") + text;
        // Only the console and the main window stay open, so the next control starts from the same
        // state. The list is a copy, so closing windows does not disturb the loop.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != &form && top != main.get()) top->close();
        if (!form.isVisible()) vcltest::ShowForm(&form);
        triggered << what;
    }
    // Goes down the menu depth first and builds the path as it goes, such as "menu > A > B", for
    // the failure text. An entry with children is entered but not clicked itself; separators and
    // hidden entries are left out, and a disabled entry without children is not clicked.
    void WalkMenu(TForm& form, TMenuItem* item, const QString& path)
    {
        for (int i = 0; i < item->Count(); ++i) {
            TMenuItem* sub = item->Items(i);
            const QString caption = sub->Caption();
            if (caption == QStringLiteral("-") || !sub->Visible()) continue;
            const QString where = path + QStringLiteral(" > ") + caption;
            if (sub->Count() > 0) WalkMenu(form, sub, where);
            else if (sub->Enabled()) Trigger(form, where, [sub] { sub->Click(); });
        }
    }
    // Buttons come first, then grids, then menus. The failure handler is silenced for the whole
    // walk and the strict one is set at the end, so an unexpected dialog outside a walk fails the
    // test.
    void Walk(TForm& form, const TConsole& c)
    {
        // Unexpected questions and modal forms are the walk's own business: they are answered
        // safely and not failures here.
        vcltest::SetFailureHandler([](const QString&) {});
        // The list is taken once, so buttons that a click creates later are not visited.
        for (QAbstractButton* b : form.findChildren<QAbstractButton*>()) {
            // The screen's own buttons: not the parts of Qt's composite widgets (a calendar's).
            if (!dynamic_cast<TControl*>(b) || qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) continue;
            // Asked when the button's turn comes, not in advance: one that an earlier click hid or
            // disabled is skipped. Buttons without text are left out, as the failure message could
            // not name them.
            if (b->isHidden() || !b->isEnabled() || b->text().isEmpty()) continue;
            // A button that drops a menu is walked through its menu, which the table names.
            if (auto* p = qobject_cast<QPushButton*>(b); p && p->menu()) continue;
            const QString what = QStringLiteral("button \"%1\"").arg(b->text());
            Trigger(form, what, [b] { b->click(); });
        }
        // A grid's double click opens its row's origin in the consoles.
        for (QWidget* w : form.findChildren<QWidget*>())
            if (auto* g = dynamic_cast<TDBGrid*>(w); g && g->OnDblClick && !g->isHidden())
                Trigger(form, QStringLiteral("double click on %1").arg(g->objectName()), [g] { g->OnDblClick(g); });
        // All the menus are dropped before the first one is walked, since Menus returns the
        // finished list. Their handlers therefore see the console as the buttons and grids left
        // it.
        if (c.Menus)
            for (TMenuItem* root : c.Menus(form)) WalkMenu(form, root, QStringLiteral("menu"));
        vcltest::SetFailureHandler([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
        vcltest::Reset();
    }

    // Declared first and so destroyed last: the station with its database outlives the main
    // window.
    TStation st;
    std::unique_ptr<TprincipalF> main;
    QStringList opened, standIns, triggered;
};

TEST_F(ConsoleWalk, NoConsoleStandsInForAScreenThatExists)
{
    const TConsole consoles[] = {
        {"the service-order console",
         [](TDatabase& db) {
             auto f = std::make_unique<TpesqOSF>(nullptr, &db);
             f->Rights = {true, true, true, true};
             f->MayExcludeReceivables = true;
             f->UserCode = 1;
             return std::unique_ptr<TForm>(std::move(f));
         },
         [](TForm& f) { vcltest::Press(static_cast<TpesqOSF&>(f).btnFiltrar); },
         [](TForm& f) {
             auto& c = static_cast<TpesqOSF&>(f);
             return std::vector<TMenuItem*>{Dropped(c.PopupMenu1), Dropped(c.PopupMenu2)};
         },
         {QStringLiteral("TcadVerOSF"), QStringLiteral("TrelAbrirOSF"), QStringLiteral("TrelAndamentoOSF"),
          QStringLiteral("TrelEncerramentoOSF")}},
        {"the receivables console",
         [](TDatabase& db) {
             auto f = std::make_unique<TcadConsultaReceberF>(nullptr, &db);
             f->FiltrarAoAbrir = true;
             // A fixed day keeps the result independent of the date of the run: on 15 March the
             // instalment due on 10 April is still open and not yet overdue.
             f->Hoje = rtl::EncodeDate(2026, 3, 15);
             return std::unique_ptr<TForm>(std::move(f));
         },
         {},
         [](TForm& f) { return std::vector<TMenuItem*>{Dropped(static_cast<TcadConsultaReceberF&>(f).pmParcelas)}; },
         {QStringLiteral("TcadVendaF")}},
        {"the payables console",
         [](TDatabase& db) {
             auto f = std::make_unique<TcadConsultaPagarF>(nullptr, &db);
             f->FilterOnShow = true;
             f->Hoje = rtl::EncodeDate(2026, 3, 15);
             return std::unique_ptr<TForm>(std::move(f));
         },
         {},
         [](TForm& f) {
             auto& c = static_cast<TcadConsultaPagarF&>(f);
             return std::vector<TMenuItem*>{Dropped(c.suiPopupMenu1), Dropped(c.suiPopupMenu2),
                                            Dropped(c.suiPopupMenu3)};
         },
         {QStringLiteral("TcadVendaF")}},
        {"the sales browser",
         [](TDatabase&) {
             // The global and the returned pointer name the same form. The returned one owns it,
             // so nothing may delete it through the global.
             pesqVendaF = new TpesqVendaF(nullptr);
             pesqVendaF->ClienteFiltro = -1;
             return std::unique_ptr<TForm>(pesqVendaF);
         },
         [](TForm& f) {
             auto& b = static_cast<TpesqVendaF&>(f);
             // Finds customer 8, MARIA, whose sale 10 gives the row actions something to work on.
             // The timer is fired by hand instead of waited for.
             vcltest::Type(b.edtPesquisa, QStringLiteral("maria"));
             vcltest::PressKey(b.edtPesquisa, VK_RETURN);
             vcltest::FireTimer(b.Timer6);
         },
         [](TForm& f) {
             auto& b = static_cast<TpesqVendaF&>(f);
             return std::vector<TMenuItem*>{Dropped(b.suiPopupMenu2), Dropped(b.pmLocacao), Dropped(b.pmHotel),
                                            Dropped(b.pmEstacionamento)};
         },
         {QStringLiteral("TCadClientesF"), QStringLiteral("TcadControleOSF")}},
        {"the sale document",
         [this](TDatabase& db) {
             // The request is left on the main window before the sale form is made. Number 10 is
             // the sale inserted by Rows, so the form has an existing document to open.
             main->OpenDocumentRequest = true;
             main->OpenDocumentNumber = 10;
             auto f = std::make_unique<TcadVendaF>(nullptr, &db);
             // The global is set before the data sets are opened, so code that goes through it
             // finds this form. It does not own the form; the returned pointer does.
             cadVendaF = f.get();
             f->OpenDataSets();
             return std::unique_ptr<TForm>(std::move(f));
         },
         {},
         [](TForm& f) {
             auto& v = static_cast<TcadVendaF&>(f);
             // A main menu has no OnPopup to run, so its root is taken directly, unlike the popups
             // after it.
             return std::vector<TMenuItem*>{v.MainMenu1->Items(),
                                            Dropped(v.PopupMenu1),
                                            Dropped(v.suiPopupMenu3),
                                            Dropped(v.suiPopupMenu6),
                                            Dropped(v.PgtoNfe->Ui.PopupPgtoNfe),
                                            Dropped(v.suiPopupMenu4),
                                            Dropped(v.pmReferenciados)};
         },
         {QStringLiteral("TpesqVendaF"), QStringLiteral("TcadNF_EmissorF"), QStringLiteral("TcadImportaXMLF")}},
        {"the cash screen",
         [](TDatabase& db) {
             auto f = std::make_unique<TcadCaixaNovoF>(nullptr, &db);
             f->OutsidePOS = true;
             // The clock stands at 18:00 on the day of sale 10, and the connection test answers
             // no, so neither the real date nor the network decides what the screen does. With
             // Ready and Menus empty, only its buttons and grids are walked.
             f->Clock = [] { return rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(18, 0, 0, 0); };
             f->InternetConnected = [] { return false; };
             return std::unique_ptr<TForm>(std::move(f));
         },
         {},
         {},
         {QStringLiteral("TCadFuncionariosF.Vales")}},
    };
    for (const TConsole& c : consoles) {
        // Emptied for every console: a screen reached by an earlier one must not count for this
        // one.
        opened.clear();
        standIns.clear();
        triggered.clear();
        std::unique_ptr<TForm> form = c.Make(*st.db->Database());
        // Shown before Ready runs, because the search works on the visible form and Walk passes
        // over hidden controls.
        vcltest::ShowForm(form.get());
        if (c.Ready) c.Ready(*form);
        Walk(*form, c);
        // Destroyed before the next console is made, so two never stand side by side. The lists
        // belong to the fixture and can still be read.
        form.reset();
        EXPECT_FALSE(triggered.isEmpty()) << c.Name;
        EXPECT_TRUE(standIns.isEmpty()) << c.Name << ":\n" << standIns.join(QLatin1Char('\n')).toStdString();
        for (const QString& screen : c.Reaches)
            EXPECT_TRUE(opened.contains(screen)) << c.Name << " never reached " << screen.toStdString() << "; reached "
                                                 << opened.join(QStringLiteral(", ")).toStdString() << " by "
                                                 << triggered.join(QStringLiteral(", ")).toStdString();
    }
}

} // namespace
