/*
 * Copies the fiscal settings file into the objects that use it, reached through the global data
 * modules dadosF and dmNFEF, so both must exist before a call. The NF-e and CT-e settings are
 * read, changed and handed back, while the mail component is changed in place.
 */
#include "core/ConfigFiscalU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesEmail.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/Funcoes/IniFiscal.h"
#include "core/cadSelecionaEmpresaU.h"
#include "core/dmNFEU.h"
#include "platform/data/DBTables.h"
#include "platform/print/Printers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RERuZuze.h"

#include <QFileInfo>

namespace FuncoesU {

namespace {

// Runs for both components, so NF-e and CT-e share one state, environment and proxy.
void AssignWebServices(TDFeConfiguracoes& c, const TIniFiscal& s)
{
    c.UF = s.UF;
    // 1 is homologation; anything else (0, the -1 of "no choice", a missing key) is production.
    c.tpAmb = s.Ambiente == 1 ? 2 : 1;
    c.Visualizar = s.Visualizar;
    c.ProxyHost = s.ProxyHost;
    c.ProxyPort = s.ProxyPorta;
    c.ProxyUser = s.ProxyUser;
    c.ProxyPass = s.ProxyPass;
}

} // namespace

void LoadNfeSettings()
{
    const QString folder = dadosF->WorkingFolder();
    int company = 0;
    if (QFileInfo::exists(IniFiscalPath(folder, 2))) {
        TcadSelecionaEmpresaF chooser(nullptr);
        chooser.CompanyMode = true;
        chooser.ShowModal();
        if (chooser.ChosenCompany != dadosF->CompanyCode) company = chooser.ChosenCompany;
    }
    // The chosen company's own file, as the company screen writes it ("nfe.ini" below 2).
    const TIniFiscal s = ReadIniFiscal(IniFiscalPath(folder, company));
    // Both 0 and 1 give company 1; 3 stays 3.
    dadosF->FiscalCompanyNumber = company < 2 ? 1 : company;

    // Fields not assigned below go back as they were read.
    TRvdNFeSettings nfe = dmNFEF->NFeSettings();
    TRvdCTeSettings cte = dmNFEF->CTeSettings();
    nfe.Configuracoes.NumeroSerie = s.CertificadoNumSerie;
    cte.Configuracoes.NumeroSerie = s.CertificadoNumSerie;
    AssignWebServices(nfe.Configuracoes, s);
    AssignWebServices(cte.Configuracoes, s);
    nfe.CSC = s.NfceToken;
    const QString id = rtl::Trim(s.NfceID);
    // An ID that is blank after trimming becomes "1".
    nfe.IdCSC = id.isEmpty() ? QStringLiteral("1") : StripLeadingZeros(id);
    if (nfe.DANFE) {
        nfe.DANFE->TipoDANFE = s.DANFE;
        nfe.DANFE->Logo = s.LogoMarca;
    }
    cte.DacteLogo = s.LogoMarca;
    dmNFEF->SetNFeSettings(nfe);
    dmNFEF->SetCTeSettings(cte);
}

void LoadMailSettings()
{
    const TIniFiscal s = ReadIniFiscal(IniFiscalPath(dadosF->WorkingFolder(), 0));
    // The sender name below is read from this query, so it must be open first.
    if (!dadosF->qryEmpresa->Active()) dadosF->PositionEmpresa();
    rvd::TRERuZuze& mail = *dadosF->RERuZuze1;
    ApplyMailSettings(mail, s, dadosF->qryEmpresa->FieldByName(QStringLiteral("FANTASIA"))->AsString());
    mail.IsHTML = false;
    mail.AltBody << QString();
    dadosF->ScratchList = s.EmailMensagem;
    // The message lines go in as one entry, joined by CRLF.
    mail.Body << dadosF->ScratchList.join(QStringLiteral("\r\n"));
}

// With printers "Laser" and "Cupom", current "Laser" and stored "CUPOM", the result is 1.
int NfcePrinterIndex(const QStringList& printers, const QString& current, const QString& stored)
{
    if (rtl::UpperCase(current) == stored) return -1;
    for (int i = 0; i < printers.size(); ++i)
        if (rtl::UpperCase(printers[i]) == stored) return i;
    return -1;
}

void SelectNfcePrinter()
{
    dadosF->NfcePrinterName = dadosF->qryECF->FieldByName(QStringLiteral("ECF_IMPRESSORA_NFCE"))->AsString();
    TPrinter& printer = Printer();
    const int index = NfcePrinterIndex(printer.Printers(), printer.PrinterName(), dadosF->NfcePrinterName);
    // On -1 the current printer stays, though NfcePrinterName already holds the stored name.
    if (index >= 0) printer.SetPrinterIndex(index);
}

} // namespace FuncoesU
