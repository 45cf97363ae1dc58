// The desktop program.

#include "core/DadosU.h"
#include "core/dmNFEU.h"
#include "core/miravStartup.h"
#include "core/principalU.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/InputScript.h"

#ifdef MIRAV_WITH_CATALOG
#include "catalog/CatalogScreens.h"
#endif
#ifdef MIRAV_WITH_PEOPLE
#include "core/cadEmpresaU.h"
#include "people/PeopleScreens.h"
#include "people/cadBuscaClienteU.h"
#include "people/pesqCnaeU.h"
#ifdef MIRAV_WITH_PEOPLE_EMPLOYEES
#include "people/employees/EmployeesScreens.h"
#endif
#include "platform/vcl/StdCtrls.h"
#endif
#ifdef MIRAV_WITH_SALES
#include "sales/SalesScreens.h"
#endif
#ifdef MIRAV_WITH_SALES_REPORTS
#include "sales/reports/SalesReportsScreens.h"
#endif
#ifdef MIRAV_WITH_SALES_BROWSER
#include "sales/browser/PesqVendaPedidos.h"
#endif
#ifdef MIRAV_WITH_FINANCE
#include "finance/FinanceScreens.h"
#endif
#ifdef MIRAV_WITH_SERVICES_ORDERS
#include "services/orders/pesqOSU.h"
#endif
#ifdef MIRAV_WITH_POS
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
#include "services/stays/StaysScreens.h"
#include "services/stays/cadBuscaOrigemU.h"
#include "services/stays/cadEntradaVeiculosU.h"
#include "services/stays/cadInformacoesU.h"
#include "services/stays/cadLocacaoU.h"
#ifdef MIRAV_WITH_FINANCE
#include "finance/receivables/cadConsultaReceberU.h"
#endif
#endif
#ifdef MIRAV_WITH_PORTAL_SCREENS
#include "fiscal/issuing/cadConfereEntradaU.h"
#include "fiscal/issuing/cadImportaNFEU.h"
#endif

int main(int argc, char** argv)
{
    TQtApplication app(argc, argv);
    vcl::StartInputScriptFromEnvironment();
    TFiscalModuleFactory fiscalModule;
#ifdef MIRAV_WITH_FISCAL_ISSUING
    // The fiscal data module with its components, configured from nfe.ini of the station's folder.
    fiscalModule = []() -> std::unique_ptr<TdmNFEF> {
        auto module = std::make_unique<issuing::TdmNFEF>(dadosF->WorkingFolder());
        issuing::dmNFEF = module.get();
        return module;
    };
#endif
    return RunMirav(
        [&] {
#ifdef MIRAV_WITH_CATALOG
            catalog::RegisterScreens();
#endif
#ifdef MIRAV_WITH_PEOPLE
            PeopleScreens::RegisterScreens();
            // The company settings pick the change-donation customer and look activity codes up.
            CompanyLookups::CustomerLookup() = [](const QString& typed) {
                TcadBuscaClienteF lookup(nullptr);
                lookup.suiEdit1->SetText(typed);
                lookup.ShowModal();
                return CompanyLookups::TCustomerChoice{lookup.CustomerCode, lookup.CustomerName};
            };
            CompanyLookups::CnaeLookup() = [](const QString& search) {
                TpesqCnaeF lookup(nullptr);
                lookup.suiMaskEdit1->SetText(search);
                lookup.ShowModal();
            };
#endif
#ifdef MIRAV_WITH_PEOPLE_EMPLOYEES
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
                return dfe::TDFeWinCrypt::InstalarCertificado(file, password.toUtf8());
            };
#endif
            RegisterIssueDialog();
            RegisterImportaXML();
#ifdef MIRAV_WITH_PORTAL_SCREENS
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
                if (r.SemProdutos) report.SemProdutos();
                QString error;
                if (!report.Prepara(r.Venda, r.Cliente, error)) throw rtl::Exception(error);
                dadosF->ReportEmailTo = r.Email;
                const bool shown = report.ShowPreview();
                dadosF->ReportEmailTo.clear();
                if (!shown) throw rtl::Exception(report.ErrorText());
            };
#endif
#endif
#ifdef MIRAV_WITH_FINANCE
            FinanceScreens::RegisterScreens();
#endif
#ifdef MIRAV_WITH_POS
            cadVendaMercado::RegisterScreens();
#endif
#ifdef MIRAV_WITH_SERVICES_STAYS
            StaysScreens::RegisterScreens();
            EntradaVeiculosScreens::RegisterScreens();
            cadLocacaoU::RegisterScreens();
            cadInformacoesU::RegisterScreens();
#ifdef MIRAV_WITH_FINANCE
            // The receivables console filters by the origin of machine-rental lines.
            cadConsultaReceberU::OriginLookup() = [](TDatabase* db, const QString& typed) {
                TcadBuscaOrigemF lookup(nullptr, db);
                lookup.SetSearchText(typed);
                lookup.ShowModal();
                return cadConsultaReceberU::TOriginChoice{lookup.OriginCode, lookup.OriginName};
            };
#endif
#endif
#ifdef MIRAV_WITH_SERVICES_ORDERS
            pesqOSU::RegisterScreens();
#endif
            return new TprincipalF(nullptr);
        },
        QString(), fiscalModule);
}
