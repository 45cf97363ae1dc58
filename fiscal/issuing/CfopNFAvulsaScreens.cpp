#include "fiscal/issuing/CfopNFAvulsaScreens.h"

#include "core/DadosU.h"
#include "core/cadEmpresaU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "fiscal/issuing/PesqCfopU.h"
#include "fiscal/issuing/cadCFOPU.h"
#include "fiscal/issuing/cadNF_EmissorU.h"
#include "fiscal/issuing/relNFAvulsaU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SaleScreen.h"
#include "sales/SalesScreens.h"

namespace {

// The company register's CFOP columns and the search's flag of each.
const struct {
    const char* column;
    bool cadCFOP::TModeFlags::*flag;
} kCompanyFlags[] = {
    {"COD_CFOP", &cadCFOP::TModeFlags::CompanyMode},
    {"COD_CFOP_COMPRA_DENTRO", &cadCFOP::TModeFlags::PurchaseInStateMode},
    {"COD_CFOP_DEV_VENDA_DENTRO", &cadCFOP::TModeFlags::SaleReturnInStateMode},
    {"COD_CFOP_DEV_COMPRA_DENTRO", &cadCFOP::TModeFlags::PurchaseReturnInStateMode},
    {"COD_CFOP_VENDA_FORA", &cadCFOP::TModeFlags::SaleOutOfStateMode},
    {"COD_CFOP_COMPRA_FORA", &cadCFOP::TModeFlags::PurchaseOutOfStateMode},
    {"COD_CFOP_DEV_VENDA_FORA", &cadCFOP::TModeFlags::SaleReturnOutOfStateMode},
    {"COD_CFOP_DEV_COMPRA_FORA", &cadCFOP::TModeFlags::PurchaseReturnOutOfStateMode},
};

void Atencao(const QString& text) { MessageDlg(text, mtWarning, {mbOK}, QStringLiteral("ATENÇÃO")); }

} // namespace

void PrintPaperInvoice(ISaleScreen& sale)
{
    const int notaFiscal = sale.SaleKey();
    if (!dadosF || notaFiscal <= 0) return;
    // The proposal.
    const int proposta = sale.NextPaperInvoiceNumber();
    const QDateTime entrada = sale.PaperInvoiceDate();
    const rtl::TDateTime data = entrada.isValid() ? rtl::QDateTimeToDateTime(entrada) : rtl::Now();

    // The issue dialog, alive until the preview is closed.
    TcadNF_EmissorF dialog;
    dialog.suiEdit1->SetText(QString::number(proposta));
    dialog.FlatEdit10->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy hh:nn"), data));
    dadosF->IssueDialogCancelled = true;
    dialog.ShowModal();
    if (dadosF->IssueDialogCancelled || !dialog.Confirmed) return;

    const int numero = dialog.suiEdit1->Text().trimmed().toInt();
    rtl::TDateTime issue = 0;
    if (!rtl::TryStrToDateTime(dialog.FlatEdit10->Text(), issue)) {
        Atencao(
            QStringLiteral("A data de emissão \"%1\" não é uma data válida.").arg(dialog.FlatEdit10->Text().trimmed()));
        return;
    }
    const QDateTime emissao = rtl::DateTimeToQDateTime(issue);
    const int serie = dialog.suiEdit4->Text().trimmed().toInt();

    // The sale row, with the number taken.
    const NFAvulsa::TGravacao gravacao =
        NFAvulsa::Grava(*dadosF->Dados, notaFiscal, dadosF->CompanyCode, serie, numero, emissao);
    if (!gravacao.Ok) {
        Atencao(gravacao.Mensagem);
        return;
    }
    sale.PaperInvoiceIssued(emissao, numero);

    // The preview; the layout goes before the dialog.
    TrelNFAvulsaF rel(NFAvulsa::Carrega(*dadosF->Dados, notaFiscal), numero, emissao);
    if (!rel.Preview() && !rel.ErrorText().isEmpty()) Atencao(rel.ErrorText());
}

void RegisterCfopAndPaperInvoice()
{
    PrincipalScreens::Register(QStringLiteral("TcadCFOPF"), [](TprincipalF&) {
        TcadCFOPF f;
        f.ShowModal();
    });
    // The document screen and its item form say whose CFOP the search writes.
    PrincipalScreens::Register(QStringLiteral("TPesqCfopF"), [](TprincipalF&) {
        const SalesScreens::TCfopSearchRequest request = SalesScreens::CfopSearchRequest();
        TPesqCfopF search;
        switch (request.Target) {
        case SalesScreens::TCfopSearchRequest::TTarget::Sale:
            search.SaleMode = true;
            search.SaleRow = request.Row;
            break;
        case SalesScreens::TCfopSearchRequest::TTarget::SaleItem:
            search.SaleItemMode = true;
            search.SaleItemRow = request.Row;
            break;
        case SalesScreens::TCfopSearchRequest::TTarget::None: break;
        }
        if (!request.Typed.isEmpty()) search.suiMaskEdit1->SetText(request.Typed);
        search.ShowModal();
    });
    // Each of the company's eight CFOP fields by its own flag; another column only shows the codes.
    CompanyLookups::CfopLookup() = [](const QString& typed, TDataSet& company, const QString& column) {
        TPesqCfopF search;
        for (const auto& c : kCompanyFlags)
            if (column == QLatin1String(c.column)) search.*c.flag = true;
        search.CompanyRow = &company;
        if (!typed.isEmpty()) search.suiMaskEdit1->SetText(typed);
        search.ShowModal();
    };
    PrincipalScreens::Register(QStringLiteral("TcadNF_EmissorF"), [](TprincipalF&) {
        if (const std::unique_ptr<ISaleScreen> sale = SaleScreen::Open()) PrintPaperInvoice(*sale);
    });
}
