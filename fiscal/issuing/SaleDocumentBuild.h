#pragma once
// The whole document of a sale built in memory: the TXT records from the sale's row values, read
// into the document model by the TXT reader, then the model corrected field by field (taxes,
// totals, payments, parties, dates). Nothing here touches a database or a file: the builder reads
// the rows before and writes the registry, the sale and the XML after, in one go.

#include "fiscal/issuing/SaleDocumentTxt.h"

#include <optional>
#include <vector>

namespace nfe {
class TNFe;
}

namespace issuing::sale {

struct TBuildLine {
    TSaleLine Values;
    int CodVendaItem = 0;
    QString CodProduto, Servico, Unidade, CodCfop, TipoVendaItem, ProdTipoItem, Ncm, CodBarras, InfAdicional;
    bool NcmInvalido = false;
    QString AnpCodigo, AnpProduto;
    QString LineCst; // three characters: a CSOSN or origin + CST
    int OrigemCst = 0;
    Currency BcIcms, PcIcms, VlIcms, BcIcmsSt, PcIpi, VlIpi;
    QString CodImpostos;
    TItemTaxRow Tax;
    // The company's classification of the NCM (CAD_PISCOFINS), when it has one.
    struct TPisCofins {
        int CstPis = 0, CstCofins = 0;
        double AliqPis = 0, AliqCofins = 0;
    };
    std::optional<TPisCofins> Classification;
    // The tax table's PIS and COFINS rows by start of validity, used without a classification.
    struct TTaxRow {
        QString Imposto, EntradaSaida, Cst;
        double Incidencia = 0;
        bool Ended = false; // FIM_VIGENCIA set
    };
    std::vector<TTaxRow> PisCofinsRows;
    QString VendaItemOs, VendaItemLetra;
};

struct TBuildCompany {
    TIssuer Issuer;
    QString ContCodIbge;
    int cUF = 0;
    QString CrtEsp, CreditRateText, ObsPadrao;
    double AliqCredIcms = 0;
    TCompanyStock Stock;
    bool LeaveOutWithoutNcm = false; // SEMNCM "N"
    bool ObsFixaNfe = false, ObsFixaNfce = false;
    double ApproxRate = 0; // EMPRESA_PC_IMPOSTOAPROX; 0 takes 11.45
    TDestShareRates DestRates;
    std::optional<double> PresumedStRate; // the presumed substitution, off unless named
    QString RespTecCnpj, RespTecContato, RespTecEmail, RespTecFone;
    bool Simples() const { return Issuer.Crt.startsWith(QLatin1Char('1')); }
};

struct TBuildSale {
    int NotaFiscal = 0, Nf = 0;
    QString CfopNature, DialogNature, SitDocumento;
    bool Estorno = false, Entrada = false;
    int NrParcelas = 0, OpenReceivables = 0;
    QString FormaPagamento;
    rtl::TDateTime Dt1Vencimento = 0, DtVenda = 0;
    QString ReferencedKey;
    QStringList ReferencedDocuments; // CAD_NFREF keys
    QString Frete;
    int VolumeQtde = 0;
    QString VolumeEspecie, VolumeMarca, VolumeNumeracao;
    double PesoLiquido = 0, PesoBruto = 0;
    QString Observacao, InfFisco;
    bool ObsNfe = false;
    Currency NotaVlFrete, NotaVlSeguro, NotaVlOutras, NotaVlIpi, NotaBcIcmsSubst;
    QString NotaCpfCnpj, NotaIdentificacao;
    bool ClienteSubstituto = false;
    QString CustomerUF;
    QString CarrierNome, CarrierDoc, CarrierEndereco, CarrierNr, CarrierBairro, CarrierMunicipio, CarrierUF;
    QString VeicPlaca, VeicAntt, VeicUF;
    std::vector<TReceivable> Receivables;
    std::vector<TPaymentForm> Forms;
};

struct TBuildOptions {
    bool Nfce = false;
    int Number = 0, Series = 1;
    QString Key;
    bool Contingency = false;
    QString Justification;
    bool DiscountOnNote = false, NoApproxTaxes = false, FormsMode = false;
    TValueMode Mode = TValueMode::Normal;
    rtl::TDateTime Now = 0;
    int TpAmb = 2;
    QString ProgramVersion, FiscalRemark;
    rtl::TDateTime IssueDateTime = 0, ExitDate = 0; // typed in the dialog; 0 when not
};

struct TBuiltDocument {
    QStringList Txt;
    int Items = 0;
    bool Loaded = false;
    // The declared columns of each line, by sale line code; lines left out carry zeros.
    struct TLineDeclared {
        int CodVendaItem = 0;
        TDeclared Declared;
        bool Fiscal = false;
    };
    std::vector<TLineDeclared> Lines;
    bool CutToStock = false;
    QString References;
};

// Writes the TXT, reads it into model (a fresh document) and corrects it. Loaded is false when
// the reader refused the TXT; Items 0 means the sale has no fiscal product.
TBuiltDocument BuildDocument(const TBuildCompany& company, const TRecipient& recipient, const TBuildSale& sale,
                             const std::vector<TBuildLine>& lines, const TBuildOptions& opt, nfe::TNFe& model);

} // namespace issuing::sale
