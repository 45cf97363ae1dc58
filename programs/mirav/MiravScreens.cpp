// Every screen of the folders in the build, registered with the main window's registry, and the
// look-ups the company settings and the receivables console are handed.

#include "programs/mirav/MiravScreens.h"

#include "core/principalU.h"

#ifdef MIRAV_WITH_CATALOG
#include "catalog/CatalogScreens.h"
#endif
#ifdef MIRAV_WITH_PEOPLE
#include "core/cadEmpresaU.h"
#include "people/PeopleRegistration.h"
#include "people/cadBuscaClienteU.h"
#include "people/pesqCnaeU.h"
#ifdef MIRAV_WITH_PEOPLE_EMPLOYEES
#include "consoles/employees/EmployeesScreens.h"
#endif
#include "platform/vcl/StdCtrls.h"
#endif
#ifdef MIRAV_WITH_SALES
#include "sales/SalesScreens.h"
#endif
#ifdef MIRAV_WITH_SALES_REPORTS
#include "consoles/reports/SalesReportsScreens.h"
#endif
#ifdef MIRAV_WITH_LEISURE_CLUB
#include "leisure/club/cadCadastraContratoU.h"
#include "leisure/club/cadContratoClubeU.h"
#include "leisure/club/cadControleOSClubeU.h"
#include "leisure/club/cadIngressoU.h"
#include "leisure/club/relClubeU.h"
#include "leisure/pontinho/cadPontinhoU.h"
#endif
#ifdef MIRAV_WITH_LEISURE_ACCESS
#include "leisure/access/cadCatracaRestauranteU.h"
#include "leisure/access/cadEntradaClubeU.h"
#include "leisure/access/filAcessosU.h"
#endif
#ifdef MIRAV_WITH_SALES_BROWSER
#include "consoles/browser/PesqVendaPedidos.h"
#endif
#ifdef MIRAV_WITH_FINANCE
#include "finance/FinanceRegistration.h"
#include "finance/FinanceScreens.h"
#endif
#ifdef MIRAV_WITH_SERVICES_ORDERS
#include "services/orders/pesqOSU.h"
#endif
#ifdef MIRAV_WITH_SERVICES_LAUNDRY
#include "services/laundry/LaundryScreens.h"
#endif
#ifdef MIRAV_WITH_SERVICES_AGENDA
#include "services/agenda/AgendaU.h"
#endif
#ifdef MIRAV_WITH_FISCAL_BOOKS_FUEL
#include "fiscal/books/fuel/FuelScreens.h"
#endif
#ifdef MIRAV_WITH_FISCAL_BOOKS_TAX
#include "fiscal/books/tax/TaxScreens.h"
#endif
#ifdef MIRAV_WITH_FISCAL_BOOKS_SPED
#include "fiscal/books/sped/SpedScreens.h"
#endif
#ifdef MIRAV_WITH_SERVICES_CONTRACTS
#include "services/contracts/CadGeradorContratoU.h"
#endif
#ifdef MIRAV_WITH_SERVICES_OFFICE
#include "services/office/cadAgendaU.h"
#include "services/office/cadClientesOnlineU.h"
#include "services/office/cadMalaDiretaNovaU.h"
#include "services/office/cadReservaViagemU.h"
#include "services/office/cadTransmissaoLocacaoU.h"
#include "services/office/cadVisitasU.h"
#endif
#ifdef MIRAV_WITH_POS
#include "pos/PointOfSaleScreens.h"
#include "pos/cadVendaMercadoHooks.h"
#include "pos/cadVendaMercadoU.h"
#include "pos/relNFCeU.h"
#ifdef MIRAV_WITH_FISCAL_ISSUING
#include "core/DadosU.h"
#include "platform/rtl/SysUtils.h"
#endif
#endif
#ifdef MIRAV_WITH_FISCAL_ISSUING
#include "fiscal/core/ssl/RvdDFeWinCrypt.h"
#include "fiscal/issuing/CfopNFAvulsaScreens.h"
#include "fiscal/issuing/cadFreteU.h"
#include "fiscal/issuing/cadImportaXMLU.h"
#include "fiscal/issuing/cadNF_EmissorU.h"
#include "fiscal/issuing/cadNFeU.h"
#include "fiscal/issuing/cadNFeUAbertura.h"
#include "fiscal/issuing/dmNFEU.h"

#include <memory>
#endif
#ifdef MIRAV_WITH_SERVICES_STAYS
#include "services/stays/HotelScreens.h"
#include "services/stays/RentalDialogRequests.h"
#include "services/stays/SaleDocumentStayPart.h"
#include "services/stays/StaysScreens.h"
#include "services/stays/cadBuscaOrigemU.h"
#include "services/stays/cadEntradaVeiculosU.h"
#include "services/stays/cadEntregaU.h"
#include "services/stays/cadInformacoesU.h"
#include "services/stays/cadLocacaoU.h"
#ifdef MIRAV_WITH_SALES_BROWSER
#include "services/stays/RentalDialogs.h"
#endif
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/Dialogs.h"
#include "sales/SaleScreen.h"
#include "services/stays/relCacambasLocadasU.h"
#include "services/stays/relFaturaLocacaoU.h"
#ifdef MIRAV_WITH_FINANCE
#include "finance/receivables/cadConsultaReceberU.h"
#endif
#endif
#if defined(MIRAV_WITH_SERVICES_STAYS) && defined(MIRAV_WITH_SALES_BROWSER)
#include "consoles/browser/pesqVendaU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"
#include "services/stays/cadAdiarEntregaU.h"
#include "services/stays/cadCheckinU.h"
#include "services/stays/cadQtdeTrocadaU.h"
#endif
#ifdef MIRAV_WITH_PORTAL_SCREENS
#include "fiscal/issuing/cadConfereEntradaU.h"
#include "fiscal/issuing/cadImportaNFEU.h"
#endif

namespace {

#if defined(MIRAV_WITH_SERVICES_STAYS) && defined(MIRAV_WITH_SALES_BROWSER)
// The new sales of a check-in listed alone in the browser, each row's receivables brought up to
// date from the last row up.
void ListWithReceivables(TpesqVendaF& browser, const QList<int>& sales)
{
    QStringList numbers;
    for (int sale : sales) numbers << QString::number(sale);
    // Sales 12 and 13 go over as the single text "12,13".
    PesqVendaPedidos::ListarNotas(browser, {numbers.join(QLatin1Char(','))});
    TQuery* rows = browser.qryLocaliza;
    // Nothing to bring up to date; the loop below has no test of its own before its first pass and
    // counts on a current row.
    if (!rows->Active() || rows->IsEmpty()) return;
    // Three rows are handled as 3, 2, 1. The test comes after Receber, so the first row is handled
    // too before the loop ends, and a single row gets exactly one pass.
    for (rows->Last();; rows->Prior()) {
        browser.Receber();
        if (rows->RecNo() <= 1) break;
    }
}

// The check-in opened by the sales browser's "Incluir Venda" and its units panel: the browser's
// room choice and current row handed over, and after a save the new sales listed alone with
// their receivables made from the last row to the first; after a stay stored by the sale screen
// the browser searches again.
void RegisterCheckin()
{
    PrincipalScreens::Register(QStringLiteral("TcadCheckinF"), [](TprincipalF&) {
        // Read each time the screen is opened, not when it is registered, because the browser may
        // not exist at start-up or may have been replaced since.
        TpesqVendaF* browser = pesqVendaF;
        TcadCheckinF f(browser);
        // Without a browser the check-in still opens, with its own defaults and without the two
        // callbacks.
        if (browser) {
            f.RoomChoice = browser->AptoCheckin;
            TQuery* q = browser->qryLocaliza;
            // The room choice above is handed over in any case, but the row's data only when the
            // query really has a current row.
            if (q->Active() && !q->IsEmpty()) {
                // Looks the column up by name and returns an empty text when the result lacks it,
                // so a list with fewer columns still opens the check-in. The customer code then
                // becomes 0, which is what toInt gives for an empty text.
                auto text = [q](const char* column) {
                    TField* field = q->FindField(QLatin1String(column));
                    return field ? field->AsString().trimmed() : QString();
                };
                f.BrowserRow.CustomerCode = text("COD_CLIENTE").toInt();
                f.BrowserRow.CustomerName = text("NOME_RAZAO");
                f.BrowserRow.Combined = text("COMBINADA");
                f.BrowserRow.Size = text("PROD_TAMANHO");
                f.BrowserRow.Address = text("VENDAITEM_LOCALENTREGA");
                f.BrowserRow.Neighbourhood = text("VENDAITEM_BAIRROENTREGA");
                f.BrowserRow.Cep = text("VENDAITEM_CEP");
                f.BrowserRow.Contact = text("VENDAITEM_FALARCOM");
                f.BrowserRow.Phone = text("VENDAITEM_TELEFONE");
                f.BrowserRow.Phone2 = text("VENDAITEM_TELEFONE2");
                f.BrowserRow.Remarks = text("VENDAITEM_OBSERVACAO");
            }
            // The callbacks hold the bare browser pointer. They belong to the dialog, which is a
            // local object, so they are gone when this function returns.
            f.AfterSave = [browser](const QList<int>& sales) { ListWithReceivables(*browser, sales); };
            f.AfterStay = [browser] {
                // Cleared before the search, or the browser would still be limited to the sale
                // numbers listed earlier and might not show the new stay.
                browser->NotasFiltro.clear();
                browser->ExecutaPesquisa();
            };
        }
        f.ShowModal();
        // The browser under the check-in takes the keyboard again once it closed.
        if (browser && browser->isVisible()) browser->BringToFront();
    });
}
#endif

#if defined(MIRAV_WITH_SERVICES_STAYS) && defined(MIRAV_WITH_SALES_BROWSER)
// "Alterar data" and "Retirar" of the rental menu, with the browser's hand-over: after a pickup the
// row's receivables under the single-row flag; around a swap's writes the browser's list pointed
// at the old sale and put back; the swap's new sales listed alone with their receivables.
void RegisterRentalDateDialogs()
{
    PrincipalScreens::Register(PesqVendaLocacao::kTelaAdiarEntrega, [](TprincipalF& main) {
        // The request is one shared object used in both directions: its fields are copied into the
        // dialog here, and the results are written back after ShowModal. It is held by reference,
        // since changes to a copy would not reach whoever opened the screen.
        PesqVendaLocacao::TPedidoAdiarEntrega& p = PesqVendaLocacao::PedidoAdiarEntrega();
        TpesqVendaF* browser = pesqVendaF;
        TcadAdiarEntregaF f(&main);
        f.Sale = p.Item.Venda;
        f.Item = p.Item.Item;
        f.Mode = p.Modo;
        f.MonthlyMode = p.Mensal;
        f.Titulo = p.Titulo;
        f.FirstDate = p.PrimeiraData;
        f.OsRetirada = p.OsRetirada;
        f.Letra = p.Letra;
        f.NewCombinationCode = p.NovaCombinada;
        // Shared by ListSale and RestoreList, so that what the first leaves in it is there for the
        // second. The shared pointer keeps it alive for as long as either callback exists.
        auto kept = std::make_shared<PesqVendaPedidos::TNotaCriada>();
        if (browser) {
            // SomenteUm is raised just around this call, because ListWithReceivables calls the
            // same Receber for row after row and must find the flag down.
            f.Receber = [browser] {
                browser->SomenteUm = true;
                browser->Receber();
                browser->SomenteUm = false;
            };
            // The sale number is put in first, as ListarNotaCriada is given the whole record and
            // not the number alone.
            f.ListSale = [browser, kept](int sale) {
                kept->NotaFiscal = sale;
                PesqVendaPedidos::ListarNotaCriada(*browser, *kept);
            };
            f.RestoreList = [browser, kept] { PesqVendaPedidos::RestaurarNotas(*browser, *kept); };
            // The filter is cleared only after the listing and the receivables are done, so the
            // new sales stay on screen while the next search starts without them as a limit.
            f.CheckinAfterSave = [browser](const QList<int>& sales) {
                ListWithReceivables(*browser, sales);
                // The swap's check-in leaves the browser without a sale-number filter.
                browser->NotasFiltro.clear();
            };
        }
        // Blocks until the dialog closes; the lines after it read what the user left in its
        // fields.
        f.ShowModal();
        // Tells the caller whether anything was saved. The order number and letter go back in both
        // cases, so they mean something only together with this flag.
        p.Confirmado = f.Saved;
        p.OsRetirada = f.OsRetirada;
        p.Letra = f.Letra;
    });
    // Needs nothing from the browser: the sale, the item and the end value all come in the
    // request, and only the saved flag goes back.
    PrincipalScreens::Register(PesqVendaLocacao::kTelaQtdeTrocada, [](TprincipalF& main) {
        PesqVendaLocacao::TPedidoQtdeTrocada& p = PesqVendaLocacao::PedidoQtdeTrocada();
        TcadQtdeTrocadaF f(&main);
        f.Sale = p.Item.Venda;
        f.Item = p.Item.Item;
        f.Fim = p.Fim;
        f.ShowModal();
        p.Confirmado = f.Saved;
    });
}
#endif

} // namespace

// Fills the registry and the look-up hooks according to the build options. The lambdas given here
// run later, when a screen or look-up is asked for, so they can rely on objects that do not exist
// yet at this point. A nested block needs the outer option as well as its own.
void RegisterMiravScreens()
{
#ifdef MIRAV_WITH_CATALOG
    catalog::RegisterScreens();
#endif
#ifdef MIRAV_WITH_PEOPLE
    PeopleScreens::RegisterScreens();
    // The company settings pick the change-donation customer and look activity codes up.
    CompanyLookups::CustomerLookup() = [](const QString& typed) {
        // The dialog has no owner and lives only for this call. It opens with the text already
        // typed, and its code and name are copied out after it closes, before it is destroyed.
        TcadBuscaClienteF lookup(nullptr);
        lookup.suiEdit1->SetText(typed);
        lookup.ShowModal();
        return CompanyLookups::TCustomerChoice{lookup.CustomerCode, lookup.CustomerName};
    };
    // Unlike the customer look-up this one returns nothing: the dialog opens on the search text,
    // and the caller gets no choice back from here.
    CompanyLookups::CnaeLookup() = [](const QString& search) {
        TpesqCnaeF lookup(nullptr);
        lookup.suiMaskEdit1->SetText(search);
        lookup.ShowModal();
    };
#endif
#ifdef MIRAV_WITH_PEOPLE_EMPLOYEES
    // Its header is included inside the people block at the top, so this option also requires
    // MIRAV_WITH_PEOPLE.
    EmployeesScreens::RegisterScreens();
#endif
#ifdef MIRAV_WITH_SALES
    SalesScreens::RegisterScreens();
#endif
#ifdef MIRAV_WITH_SALES_BROWSER
    PesqVendaPedidos::RegisterScreens();
#endif
#ifdef MIRAV_WITH_SALES_REPORTS
    SalesReportsScreens::RegisterScreens();
#endif
#ifdef MIRAV_WITH_FISCAL_ISSUING
#ifdef MIRAV_WITH_PEOPLE
    // The company settings put a chosen A1 certificate file into the certificate store.
    CompanyLookups::CertificateInstaller() = [](const QString& file, const QString& password) {
        // The result of the installation goes back to the settings screen unchanged; only the
        // password is converted, to UTF-8 bytes.
        return dfe::TDFeWinCrypt::InstalarCertificado(file, password.toUtf8());
    };
    // ...and pick one of the store's certificates, as the fiscal components load them.
    CompanyLookups::CertificatePicker() = [](const QString& password) {
        // A temporary object made just for the choice. The library and the password are set before
        // the selection, which works on that state, and only the selected value outlives the call.
        dfe::TDFeSSL ssl;
        ssl.SetSSLCryptLib(dfe::cryCapicom);
        ssl.SetSenha(password.toUtf8());
        return ssl.SelecionarCertificado();
    };
#endif
    // From here on the registrations no longer need the people option; only the two certificate
    // hooks above do.
    RegisterIssueDialog();
    RegisterImportaXML();
#ifdef MIRAV_WITH_PORTAL_SCREENS
    // The portal screens are registered only when fiscal issuing is built too, because this block
    // lies inside that one.
    RegisterImportaNFE();
    RegisterConfereEntrada();
#endif
    RegisterFiscalManager();
    RegisterCfopAndPaperInvoice();
    RegisterFreightAndLookups();
#ifdef MIRAV_WITH_POS
    // The manager's NFC-e report is the point of sale's.
    cadNFeAbertura::NfceReportPreview() = [](const cadNFeAbertura::TNfceReport& r) {
        TrelNFCeF report;
        // Set before Prepara, so that the choice of a report without products is already known
        // when the report is prepared.
        if (r.SemProdutos) report.SemProdutos();
        QString error;
        // A failed preparation is turned into an exception carrying the report's own text, and the
        // shared e-mail address has not been touched by then.
        if (!report.Prepara(r.Venda, r.Cliente, error)) throw rtl::Exception(error);
        // The address travels through the shared data module, not as an argument, so it is set
        // right before the preview and cleared right after. Otherwise the next report would still
        // find this customer's address.
        dadosF->ReportEmailTo = r.Email;
        const bool shown = report.ShowPreview();
        dadosF->ReportEmailTo.clear();
        // Thrown only after the address was cleared, so a preview that returns false leaves none
        // behind either.
        if (!shown) throw rtl::Exception(report.ErrorText());
    };
#endif
#endif
#ifdef MIRAV_WITH_FINANCE
    FinanceScreens::RegisterScreens();
#endif
#ifdef MIRAV_WITH_POS
    PointOfSaleScreens::RegisterScreens();
#ifdef MIRAV_WITH_PEOPLE
    // The point of sale's F4 picks the customer whose receivables it shows.
    PrincipalScreens::Register(QStringLiteral("TcadBuscaClienteF"), [](TprincipalF&) {
        // Opened without a starting text, unlike the look-up of the company settings, because F4
        // brings nothing typed along.
        TcadBuscaClienteF lookup(nullptr);
        lookup.ShowModal();
        // The code is handed over through a shared record, since a registered screen returns no
        // value. It is written however the dialog was closed, so the reader gets whatever code the
        // dialog holds at that moment.
        cadVendaMercadoHandOver::Receivables().Customer = lookup.CustomerCode;
    });
#endif
#endif
#ifdef MIRAV_WITH_LEISURE_CLUB
    cadContratoClubeScreens::RegisterScreens();
    cadCadastraContratoScreens::RegisterScreens();
    cadContratoClubePessoas::RegisterActions();
    cadIngressoScreens::RegisterScreens();
    cadContratoClubeValesScreens::RegisterActions();
    cadContratoClubeTituloScreens::RegisterActions();
    cadControleOSClubeScreens::RegisterScreens();
    relClubeScreens::RegisterActions();
    cadPontinhoScreens::RegisterScreens();
#endif
#ifdef MIRAV_WITH_LEISURE_ACCESS
    cadEntradaClubeScreens::RegisterScreens();
    filAcessosScreens::RegisterScreens();
    cadCatracaRestauranteScreens::RegisterScreens();
#endif
#ifdef MIRAV_WITH_SERVICES_STAYS
    SaleDocumentStayPart::Register();
    StaysScreens::RegisterScreens();
    EntradaVeiculosScreens::RegisterScreens();
    cadLocacaoU::RegisterScreens();
#ifdef MIRAV_WITH_SALES_BROWSER
    // Both functions are compiled only with the stays and the browser together, which is the same
    // condition that holds at this spot.
    RegisterCheckin();
    RegisterRentalDateDialogs();
#endif
    // Load fills the report before the preview is asked for. A preview that fails is told to the
    // user in a message here, not thrown as the NFC-e report does.
    PrincipalScreens::Register(QStringLiteral("TrelCacambasLocadasF"), [](TprincipalF&) {
        TrelCacambasLocadasF report;
        report.Load();
        if (!report.QuickRep1->Preview())
            MessageDlg(QStringLiteral("Não foi possível mostrar a listagem: ") + report.QuickRep1->ErrorText(), mtError,
                       {mbOK});
    });
#ifdef MIRAV_WITH_SALES
    // The sale screen's "F8 - Imp.Venda" of a rental sale.
    PrincipalScreens::Register(QStringLiteral("TrelFaturaLocacaoF"), [](TprincipalF&) {
        // May be empty, in which case the key becomes 0 and the invoice is not attempted. The
        // pointer is held until the end, so the screen object lasts as long as the report.
        const std::unique_ptr<ISaleScreen> screen = SaleScreen::Open();
        const int sale = screen ? screen->SaleKey() : 0;
        TrelFaturaLocacaoF report;
        // Leaves without a message when there is no stored sale or when Load finds nothing to
        // print; only a failed preview is reported.
        if (sale <= 0 || !report.Load(sale)) return;
        if (!report.QuickRep1->Preview())
            MessageDlg(QStringLiteral("Não foi possível mostrar a fatura: ") + report.QuickRep1->ErrorText(), mtError,
                       {mbOK});
    });
#endif
#ifdef MIRAV_WITH_SALES_BROWSER
    // The rental menu's driver and container dialogs, with the browser's typed requests.
    PesqVendaLocacao::RegisterDriverAndContainerDialogs();
#endif
#ifdef MIRAV_WITH_SALES_BROWSER
    // "Confirmar Entrega" and "Confirmar Troca" of the sales browser, with its hand-over.
    PrincipalScreens::Register(PesqVendaLocacao::kTelaEntrega, [](TprincipalF&) {
        // Same two-way request as in the date dialogs: the browser's fields go in, and the edited
        // fields and outcome flags come back through the same object.
        PesqVendaLocacao::TPedidoEntrega& p = PesqVendaLocacao::PedidoEntrega();
        TcadEntregaF f(nullptr);
        f.Sale = p.Item.Venda;
        f.Item = p.Item.Item;
        f.Titulo = p.Titulo;
        f.Os = p.Campos.Os, f.Letra = p.Campos.Letra, f.Os2 = p.Campos.Os2, f.Letra2 = p.Campos.Letra2;
        f.EntreguePara = p.Campos.EntreguePara;
        f.ShowModal();
        // Filled by position, so the order here must follow the order in which the fields are
        // declared. They are written back even when nothing was saved, which the flag on the next
        // line tells.
        p.Campos = {f.Os, f.Letra, f.Os2, f.Letra2, f.EntreguePara};
        p.Confirmado = f.Saved;
        // This flag and the next are passed on for the browser to act on; nothing is decided from
        // them here.
        p.EntregaDeProduto = f.ProductDelivered;
        p.EntregaValorZero = f.ZeroTotalDelivered;
    });
#endif
    HotelScreens::RegisterScreens();
    cadInformacoesU::RegisterScreens();
#ifdef MIRAV_WITH_FINANCE
    // The receivables console filters by the origin of machine-rental lines.
    cadConsultaReceberU::OriginLookup() = [](TDatabase* db, const QString& typed) {
        // The caller's database is handed to the dialog, so the search runs on the same connection
        // as the console that asked.
        TcadBuscaOrigemF lookup(nullptr, db);
        lookup.SetSearchText(typed);
        lookup.ShowModal();
        // Read after the dialog closed and returned by value, since the dialog itself ends with
        // this call.
        return cadConsultaReceberU::TOriginChoice{lookup.OriginCode, lookup.OriginName};
    };
#endif
#endif
#ifdef MIRAV_WITH_SERVICES_ORDERS
    // From here to the end each block depends on one option alone, and its headers are included at
    // the top under that same option. A new screen folder needs both places.
    pesqOSU::RegisterScreens();
#endif
#ifdef MIRAV_WITH_SERVICES_LAUNDRY
    LaundryScreens::RegisterScreens();
#endif
#ifdef MIRAV_WITH_SERVICES_AGENDA
    AgendaU::RegisterScreens();
#endif
#ifdef MIRAV_WITH_FISCAL_BOOKS_FUEL
    FuelScreens::RegisterScreens();
#endif
#ifdef MIRAV_WITH_FISCAL_BOOKS_TAX
    TaxScreens::RegisterScreens();
#endif
#ifdef MIRAV_WITH_FISCAL_BOOKS_SPED
    SpedScreens::RegisterScreens();
#endif
#ifdef MIRAV_WITH_SERVICES_OFFICE
    cadReservaViagemU::RegisterScreens();
    cadVisitasU::RegisterScreens();
    cadMalaDiretaNovaU::RegisterScreens();
    cadAgendaU::RegisterScreens();
    cadTransmissaoLocacaoU::RegisterScreens();
    cadClientesOnlineU::RegisterScreens();
#endif
#ifdef MIRAV_WITH_SERVICES_CONTRACTS
    CadGeradorContratoU::RegisterScreens();
#endif
}
