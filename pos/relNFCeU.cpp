/*
 * Lays out an A4 receipt once and then fills it for one sale at a time. The constructor builds the
 * bands, and most captions are callbacks that run only while the report prints and read the
 * company row or the members set by Prepara. Prepara reads the sale, the customer and the CAD_NFE
 * row, loads the XML and the QR picture, and only then replaces rows, totals and texts. Preview
 * and export therefore need a Prepara that returned true. The free functions at the end choose a
 * sale, run that sequence and connect it to the main window.
 */
#include "pos/relNFCeU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/dmNFEU.h"
#include "core/principalServicesU.h"
#include "core/principalU.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "platform/data/DBTables.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Look.h"
#include "platform/win/Paths.h"
#include "pos/NfcePrint.h"
#include "pos/relNFCeRules.h"
#include "sales/SaleDocument.h"

#include <QFile>
#include <QStringList>

#include <optional>
#include <string_view>

namespace R = relNFCeRules;

// The layout's Tahoma and Arial are both drawn in the platform's face (look::FontFamily).

namespace {

// Also the mask of the quantity column, so quantities print with two decimals like the amounts.
const QString kMoney = QStringLiteral("###,###,##0.00");
// Prepara removes this file, calls SaveQrCodePng, which is given no path, and then loads the
// picture from here, so both must mean the same file. It is a Windows name and goes through
// win::MapPath before any file access.
const QString kQrPicture = QStringLiteral("c:\\rivurudi\\mirav\\qrcode.png");
// The order is a contract: Prepara builds each row's values by position in this order, and the
// detail cells find them by these names.
const QStringList kLineFields = {QStringLiteral("CODIGO"),  QStringLiteral("SERVICO"),  QStringLiteral("QTDE"),
                                 QStringLiteral("VL_UNIT"), QStringLiteral("DESCONTO"), QStringLiteral("VL_VENDIDO")};
// The header grows by one line for the homologation notice.
constexpr double kHeaderHeight = 28, kHeaderHeightHomologacao = 33;

// Reads the current row of the company query. A missing module, a closed query and an unknown
// column all give an empty text, so the header still prints. Trimming makes a column of blanks
// count as empty in the callers' isEmpty tests.
QString Company(const char* column)
{
    if (!dadosF || !dadosF->qryEmpresa || !dadosF->qryEmpresa->Active()) return QString();
    TField* f = dadosF->qryEmpresa->FindField(QLatin1String(column));
    return f ? f->AsString().trimmed() : QString();
}

// The value comes from the row the query stands on, which is the first one after Open. It is not
// trimmed; callers that need that do it themselves.
QString Text(TQuery* q, const char* column)
{
    if (!q->Active() || q->IsEmpty()) return QString();
    return q->FieldByName(QLatin1String(column))->AsString();
}

// Positions are in millimetres and the size is in points. The height is size * 0.45, so 10 pt
// gives 4.5 mm. Without a width the label starts 10 mm wide and sizes itself to its text, which
// also suits captions that are known only at print time.
TQRLabel* Label(TQRBand* band, const QString& caption, double left, double top, double size, double width = 0)
{
    auto* l = band->Add<TQRLabel>(QString(), caption);
    l->Font.Name = look::FontFamily();
    l->Font.Size = size;
    if (width > 0) l->SetBounds(left, top, width, size * 0.45);
    else {
        l->SetBounds(left, top, 10, size * 0.45);
        l->AutoSize = true;
    }
    return l;
}

// A caption centred on the printable width.
TQRLabel* Centred(TQRBand* band, double top, double size, std::function<void(QString&)> text)
{
    // Leaves 1 mm free on each side: A4 with 10 mm margins has 190 mm to print on, so the label is
    // 188 mm wide. The width is read once, here, so paper size and margins must be set before any
    // band is filled.
    auto* l = Label(band, QString(), 1, top, size, band->Report()->PrintableWidth() - 2);
    l->Alignment = taCenter;
    l->OnPrint = std::move(text);
    return l;
}

// A line across the whole printable width, with top measured from the upper edge of its band.
void Rule(TQRBand* band, double top)
{
    auto* s = band->Add<TQRShape>(QString());
    s->Shape = qrsHorLine;
    s->SetBounds(0, top, band->Report()->PrintableWidth(), 0.3);
    s->PenWidth = 0.3;
}

} // namespace

// Without a database the main module's connection is used, so dadosF must exist by then. Nothing
// is opened here; the queries only get their SQL.
TrelNFCeF::TrelNFCeF(TDatabase* db) : RvdNFe1(std::make_unique<dfe::TRvdNFe>()), db_(db ? db : dadosF->Dados)
{
    qryClientes = new TQuery(db_);
    qryClientes->SQL.Add(QStringLiteral("select"));
    qryClientes->SQL.Add(QStringLiteral("clientes.nome_razao,clientes.cpf_cnpj from clientes"));
    qryClientes->SQL.Add(QStringLiteral("where clientes.cod_cliente=:pCliente"));
    // Only transmitted NFC-e rows count. The descending order puts the newest document of the sale
    // first, and that is the row Text reads.
    qryNFCE = new TQuery(db_);
    qryNFCE->SQL.Add(QStringLiteral("select '1',CAD_NFE.* from cad_nfe where cad_nfe.venda_notafiscal=:pNOTAFISCAL AND "
                                    "CAD_NFE.nfe_transmitida='SIM'"));
    qryNFCE->SQL.Add(QStringLiteral("and cad_nfe.nfe_modelo='NFC-E'"));
    qryNFCE->SQL.Add(QStringLiteral("order by cad_nfe.nfe_codigo desc"));

    // An empty row source gives the report and the cells something valid to point at until Prepara
    // replaces it.
    rows_ = std::make_unique<TQRMemoryRows>(kLineFields, std::vector<QVariantList>());
    QuickRep1 = new TQuickRep(QStringLiteral("relNFCeF"));
    QuickRep1->ReportTitle = QStringLiteral("DANFE NFC-e");
    QuickRep1->Units = upMM;
    QuickRep1->PaperSize = A4;
    QuickRep1->LeftMargin = QuickRep1->RightMargin = QuickRep1->TopMargin = QuickRep1->BottomMargin = 10;
    QuickRep1->FirstPageHeader = true;
    QuickRep1->LastPageFooter = true;
    // Header and summary print even when the row source has no rows.
    QuickRep1->PrintIfEmpty = true;
    QuickRep1->Font.Name = look::FontFamily();
    QuickRep1->SetRowSource(rows_.get());

    PageHeaderBand1 = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    PageHeaderBand1->Height = kHeaderHeight;
    PageHeaderBand1->Frame.DrawTop = true;
    PageHeaderBand1->Frame.Width = 0.3;
    QRImage2 = PageHeaderBand1->Add<TQRImage>(QStringLiteral("QRImage2"));
    QRImage2->SetBounds(4, 2, 12, 13);
    QRImage2->Center = true;
    // The company callbacks capture nothing and ask for the columns at print time, so a company
    // row opened after construction is still the one printed.
    Label(PageHeaderBand1, QString(), 19, 1, 11)->OnPrint = [](QString& v) {
        v = Company("FANTASIA") + QStringLiteral(" - ") + Company("RAZAO_SOCIAL");
    };
    Label(PageHeaderBand1, QString(), 19, 6, 10)->OnPrint = [](QString& v) {
        v = QStringLiteral("CNPJ: ") + FuncoesU::FormatCnpj(FuncoesU::OnlyDigits(Company("CNPJ")));
    };
    Label(PageHeaderBand1, QString(), 19, 11, 10, 132)->OnPrint = [](QString& v) {
        v = Company("ENDERECO");
        // A missing number becomes ", SN" and a missing district is left out with its dash, while
        // the separators around city and state are always written. Street "RUA A" with neither
        // gives "RUA A, SN - " followed by city/state.
        v += Company("NR").isEmpty() ? QStringLiteral(", SN") : QStringLiteral(", ") + Company("NR");
        if (!Company("BAIRRO").isEmpty()) v += QStringLiteral(" - ") + Company("BAIRRO");
        v += QStringLiteral(" - ") + Company("CIDADE") + QStringLiteral("/") + Company("ESTADO");
    };
    auto* site = Label(PageHeaderBand1, QStringLiteral("www.mirav.com.br"), 152, 11, 8);
    site->Font.Underline = true;
    Rule(PageHeaderBand1, 16);
    auto* title = Label(
        PageHeaderBand1,
        QStringLiteral("DANFE NFC-e - Documento Auxiliar da Nota Fiscal Eletrônica para Consumidor Final"), 25, 18, 11);
    title->Font.Underline = true;
    Label(PageHeaderBand1, QStringLiteral("Não permite aproveitamento de crédito de ICMS"), 56, 23, 11);
    // Sits at 28 mm, exactly where the normal header ends. Enabling it therefore has to go
    // together with the taller header, 33 mm, and Prepara switches both.
    QRLabelHomologacao = Label(PageHeaderBand1, R::kHomologacao, 1, 28, 11, QuickRep1->PrintableWidth() - 2);
    QRLabelHomologacao->Alignment = taCenter;
    QRLabelHomologacao->Font.Bold = true;
    QRLabelHomologacao->Enabled = false;

    TitleBand1 = QuickRep1->AddBand(rbColumnHeader, QStringLiteral("TitleBand1"));
    TitleBand1->Height = 7;
    const struct {
        const char* caption;
        double left;
    } heads[] = {{"Código", 2},     {"Descrição", 21},  {"Qtde", 112},
                 {"Vlr.Unit", 129}, {"Vlr.Desc.", 147}, {"Vlr.Total", 172}};
    for (const auto& h : heads) Label(TitleBand1, QString::fromUtf8(h.caption), h.left, 1, 11);

    DetailBand1 = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    DetailBand1->Height = 7;
    // Left and width in millimetres. The last cell ends at 167 + 22 = 189, just inside the 190 mm
    // printable width, so widening one column means moving its neighbours and their heads above.
    const struct {
        const char* field;
        double left, width;
        bool money;
    } cells[] = {{"CODIGO", 2, 18, false},   {"SERVICO", 21, 83, false},  {"QTDE", 105, 16, true},
                 {"VL_UNIT", 123, 21, true}, {"DESCONTO", 146, 20, true}, {"VL_VENDIDO", 167, 22, true}};
    for (const auto& c : cells) {
        auto* t = DetailBand1->Add<TQRDBText>(QString());
        t->DataField = QString::fromLatin1(c.field);
        t->Source = rows_.get();
        // Each cell holds a plain pointer to the row source, so it is remembered here for Prepara
        // to point at the new one.
        cells_.push_back(t);
        t->SetBounds(c.left, 1, c.width, 4.5);
        t->Font.Name = look::FontFamily();
        t->Font.Size = 10;
        // The string_view makes this a comparison of the characters; two const char pointers would
        // compare addresses.
        if (c.field == std::string_view("SERVICO")) {
            // A description up to the layout's 120 characters stays inside its cell: two lines, smaller.
            t->SetBounds(c.left, 0.5, c.width, 6);
            t->WordWrap = true;
            t->ShrinkToFit = true;
        }
        if (c.money) {
            t->Mask = kMoney;
            t->Alignment = taRightJustify;
        }
    }

    SummaryBand1 = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    // The remark starts at 89 mm and is 4.5 mm high, ending at 93.5, so a one-line remark fits.
    // Longer ones rely on AutoStretch.
    SummaryBand1->Height = 94.5;
    for (double top : {7.0, 26.0, 32.0, 46.0, 56.0, 87.0}) Rule(SummaryBand1, top);
    TQRBand* s = SummaryBand1;
    Label(s, QStringLiteral("Qtde. Total de itens:"), 2, 2, 10);
    // Counts the document's item entries, not the quantities sold: 7 items print as "007", even if
    // one of them has a quantity of 10.
    Label(s, QString(), 38, 2, 10)->OnPrint = [this](QString& v) {
        v = rtl::FormatFloat(QStringLiteral("000"), items_);
    };
    Label(s, QStringLiteral("Total Desconto:"), 73, 2, 10);
    Label(s, QString(), 102, 2, 10)->OnPrint = [this](QString& v) {
        v = rtl::FormatFloat(kMoney, discount_.ToDouble());
    };
    Label(s, QStringLiteral("Valor: Total:"), 139, 2, 10);
    auto* total = Label(s, QString(), 163, 2, 10, 26);
    total->Alignment = taRightJustify;
    total->OnPrint = [this](QString& v) { v = rtl::FormatFloat(kMoney, total_.ToDouble()); };
    Label(s, QStringLiteral("FORMA DE PAGAMENTO"), 2, 7, 11);
    // Each entry names the payment field by a pointer to member. The callback can thus read
    // payment_ when the receipt prints, whereas an amount copied here would stay at zero.
    const struct {
        const char* caption;
        double left, top;
        rtl::Currency R::TDocumentPayment::*amount;
    } amounts[] = {
        {"DINHEIRO:", 2, 12, &R::TDocumentPayment::Dinheiro}, {"CARTÃO:", 2, 17, &R::TDocumentPayment::Cartao},
        {"BANCO:", 2, 21, &R::TDocumentPayment::Banco},       {"CHEQUE:", 55, 12, &R::TDocumentPayment::Cheque},
        {"A PRAZO:", 55, 17, &R::TDocumentPayment::APrazo},   {"OUTROS:", 55, 21, &R::TDocumentPayment::Outros},
        {"TROCO:", 93, 12, &R::TDocumentPayment::Troco},
    };
    for (const auto& a : amounts) {
        const QString caption = QString::fromUtf8(a.caption);
        auto amount = a.amount;
        // Caption and member pointer are captured by value because the callback outlives the loop.
        // The captured this ties the report to the form's lifetime, one reason the class cannot be
        // copied.
        Label(s, QString(), a.left, a.top, 8)->OnPrint = [this, caption, amount](QString& v) {
            v = caption + QLatin1Char(' ') + rtl::FormatFloat(kMoney, (payment_.*amount).ToDouble());
        };
    }
    Centred(s, 27, 10, [this](QString& v) { v = TaxText; });
    Label(s, QString(), 33, 32.5, 10)->OnPrint = [this](QString& v) { v = NumberText; };
    Centred(s, 37, 10, [this](QString& v) { v = ConsultText; });
    Centred(s, 41, 10, [this](QString& v) { v = KeyText; });
    Centred(s, 47, 10, [this](QString& v) { v = ConsumerText; });
    Centred(s, 51, 10, [this](QString& v) { v = TaxNumberText; });
    // The picture first: its white margin must not cover the caption above it.
    QRImage1 = s->Add<TQRImage>(QStringLiteral("QRImage1"));
    // The picture covers 59 to 84 mm. That overlaps the caption above it, 56.5 to 61, and the
    // protocol line, which starts at 82.5, so both are added after it and drawn over its margin.
    QRImage1->SetBounds(82, 59, 29, 25);
    QRImage1->Stretch = true;
    Centred(s, 56.5, 10, [](QString& v) { v = QStringLiteral("Consulte via QRCODE"); });
    Centred(s, 82.5, 10, [this](QString& v) { v = ProtocolText; });
    Label(s, QStringLiteral("Observações:"), 2, 89, 10)->Font.Bold = true;
    auto* remark = s->Add<TQRMemo>(QStringLiteral("QRMemo1"));
    // Two millimetres right of the layout's place: the platform's bold face is wider.
    remark->SetBounds(29, 89, 159, 4.5);
    remark->Font.Name = look::FontFamily();
    remark->Font.Size = 10;
    remark->WordWrap = true;
    remark->AutoStretch = true;
    remark->OnPrint = [this](QString& v) { v = RemarkText; };
}

// The report goes first because it and its cells still point at rows_. The two queries are plain
// pointers owned by this class.
TrelNFCeF::~TrelNFCeF()
{
    delete QuickRep1;
    rows_.reset();
    for (TQuery* q : {qryClientes, qryNFCE}) delete q;
}

// Item count, totals and payments still print, as they belong to the summary band. Prepara does
// not enable the bands again, so the choice lasts for later sales on the same object.
void TrelNFCeF::SemProdutos()
{
    TitleBand1->Enabled = false;
    DetailBand1->Enabled = false;
}

// Everything that can be refused is checked before the rows, totals and texts are touched. After
// false those still hold an earlier sale's values, or none, and must not be printed.
bool TrelNFCeF::Prepara(int sale, int customer, QString& error)
{
    // A sale that cannot be found leaves a default header. The receipt can still be made from the
    // XML, only without the sale's own consumer data and remark.
    const std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(*db_, sale);
    const SaleDocument::THeader header = document ? document->Header : SaleDocument::THeader{};
    qryClientes->Close();
    qryClientes->ParamByName(QStringLiteral("pCliente")).SetAsInteger(customer);
    qryClientes->Open();
    qryNFCE->Close();
    // Numbers below 1 are searched as -1, so a row stored with sale number 0 is not taken for this
    // one.
    qryNFCE->ParamByName(QStringLiteral("pNOTAFISCAL")).SetAsInteger(sale < 1 ? -1 : sale);
    qryNFCE->Open();

    // The document: without its XML or its QR text there is nothing to print as a fiscal receipt.
    const QString stored = Text(qryNFCE, "NFE_CAMINHO").trimmed();
    const QString xml = R::LocateXml(stored, dadosF ? dadosF->ServerHost : QString());
    dfe::TNotasFiscais& documents = RvdNFe1->NotasFiscais();
    // The list outlives a call. Emptying it makes Items(0) below the document just loaded and not
    // that of an earlier sale.
    documents.Clear();
    // The tests run from left to right: no load without a path, and Items(0) is reached only with
    // at least one document.
    if (xml.isEmpty() || !documents.LoadFromFile(xml) || documents.Count() == 0) {
        error = QStringLiteral("XML da NFC-e não encontrado: ") + stored;
        return false;
    }
    // A reference into the list, so the list must not be cleared or reloaded while n is in use.
    nfe::TNFe& n = documents.Items(0).NFe();
    if (n.infNFeSupl.qrCode.trimmed().isEmpty()) {
        error = QStringLiteral("QR Code da NFC-e não encontrado: ") + stored;
        return false;
    }
    // The picture of an earlier sale must not stand for this one.
    const QString picture = win::MapPath(kQrPicture);
    QFile::remove(picture);
    FuncoesU::SaveQrCodePng(n.infNFeSupl.qrCode);
    // Loading doubles as the check that the picture was written: the old file is gone, so a failed
    // save shows up here.
    if (!QRImage1->LoadFromFile(picture)) {
        error = QStringLiteral("QR Code da NFC-e não gerado: ") + kQrPicture;
        return false;
    }

    // Lines, totals and payments are the document's: what the authority holds, not the sale's rows.
    std::vector<QVariantList> rows;
    for (const R::TLine& l : R::DocumentLines(n))
        rows.push_back({l.Codigo, l.Servico, l.Qtde, l.VlUnit, l.Desconto, l.VlVendido});
    // The assignment destroys the old row source while the report and the cells still point at it.
    // The next two statements must follow before anything prints.
    rows_ = std::make_unique<TQRMemoryRows>(kLineFields, std::move(rows));
    QuickRep1->SetRowSource(rows_.get());
    for (TQRDBText* cell : cells_) cell->Source = rows_.get();
    items_ = n.Det.Count();
    discount_ = n.Total.ICMSTot.vDesc;
    total_ = n.Total.ICMSTot.vNF;
    payment_ = R::DocumentPayment(n);
    // The notice follows the environment stored in the document itself, not the program's present
    // setting. Height and label are set on each call, so a production sale after a homologation
    // one gets the short header back.
    const bool homologacao = n.Ide.tpAmb == dfe::taHomologacao;
    QRLabelHomologacao->Enabled = homologacao;
    PageHeaderBand1->Height = homologacao ? kHeaderHeightHomologacao : kHeaderHeight;
    // The CAD_NFE row supplies the protocol when the XML carries none. The time comes from the XML
    // alone.
    const QString protocol = n.procNFe.nProt.isEmpty() ? Text(qryNFCE, "NFE_PROTOCOLO") : n.procNFe.nProt;
    ProtocolText = R::ProtocolLine(protocol, n.procNFe.dhRecbto);

    NumberText = R::NumberLine(n.Ide.nNF, n.Ide.serie, n.Ide.dEmi);
    KeyText = R::KeyLine(n.infNFe.ID);
    // Without the settings module the address is asked for environment 1, production.
    const int tpAmb = dmNFEF ? dmNFEF->NFeSettings().Configuracoes.tpAmb : 1;
    ConsultText = R::ConsultLine(FuncoesU::NfceConsultUrl(R::EnvironmentText(tpAmb), Company("ESTADO")));
    // An empty or non-numeric consumer code turns into 0 through toInt.
    ConsumerText = R::ConsumerLine(header.CodCliente, Company("EMPRESA_COD_CONSUMIDOR").toInt(),
                                   header.NotaIdentificacao, Text(qryClientes, "NOME_RAZAO"));
    TaxNumberText = R::TaxNumberLine(header.NotaCpfcnpj, Text(qryClientes, "CPF_CNPJ"));
    // The default rate applies to an empty setting and to one that is not a number. A stored 0 is
    // a valid rate and stays 0.
    const QString rate = Company("EMPRESA_PC_IMPOSTOAPROX");
    TaxText = R::TaxLine(total_.ToDouble(),
                         rate.isEmpty() ? R::kDefaultTaxRate : rtl::StrToFloatDef(rate, R::kDefaultTaxRate));
    // The remark is built by appending, so without this a second call would repeat the earlier
    // sale's text.
    RemarkText.clear();
    // The company's standing remark needs both a text and the flag "S", and goes on a line of its
    // own before the sale's remark.
    if (!Company("EMPRESA_OBSPADRAO").isEmpty() && Company("EMPRESA_OBSFIXA_VENDA") == QLatin1String("S"))
        RemarkText = Company("EMPRESA_OBSPADRAO") + QLatin1Char('\n');
    RemarkText += header.Observacao + QStringLiteral("\n\n");
    return true;
}

// Runs the print-time callbacks, so it needs a Prepara that returned true.
bool TrelNFCeF::ShowPreview() { return QuickRep1->Preview(); }

bool TrelNFCeF::ExportToPDF(const QString& path) { return QuickRep1->ExportToPDF(path); }

// Covers failures of preview and export only; Prepara hands its reasons back through its own
// parameter.
QString TrelNFCeF::ErrorText() const { return QuickRep1->ErrorText(); }

namespace relNFCe {

// Uses the main module's connection, and the report lives only for this call. The error text comes
// from whichever of the two stages failed.
bool PrintSale(int sale, int customer, QString& error)
{
    TrelNFCeF report;
    if (!report.Prepara(sale, customer, error)) return false;
    if (!report.ShowPreview()) {
        error = report.ErrorText();
        return false;
    }
    return true;
}

// Takes the highest sale number among the pending queue rows. A row that is gone or has no number
// counts as 0, so rows giving 120, 0 and 125 lead to sale 125.
int SaleToPrint(TprincipalF& main, int& customer)
{
    TDatabase* db = dadosF->Dados;
    int sale = 0;
    const std::set<int>& pending = PrincipalServices(main).PendingNfceRows;
    for (int code : pending)
        sale = qMax(
            sale, db->QueryValue(QStringLiteral("select filanfce_notafiscal from cad_filanfce where filanfce_codigo=?"),
                                 {code})
                      .toInt());
    // With no usable pending row, the sale is that of the highest nfe_codigo. An empty table gives
    // 0.
    if (sale <= 0)
        sale = db->QueryValue(QStringLiteral("select cad_nfe.venda_notafiscal from cad_nfe where cad_nfe.nfe_codigo="
                                             "(select max(cad_nfe.nfe_codigo) from cad_nfe)"))
                   .toInt();
    // The sale is loaded only to learn its customer. If it cannot be loaded, customer is 0 and the
    // sale number is still returned.
    const std::optional<SaleDocument::TSaleDocument> document = sale > 0 ? SaleDocument::Load(*db, sale) : std::nullopt;
    customer = document ? document->Header.CodCliente : 0;
    return sale;
}

void RegisterScreens()
{
    // The handler ends silently when there is no sale to print; other failures are shown in a
    // message. SaleToPrint must run first because it also fills customer.
    PrincipalScreens::Register(QStringLiteral("TrelNFCeF"), [](TprincipalF& main) {
        int customer = 0;
        const int sale = SaleToPrint(main, customer);
        if (sale <= 0) return;
        QString error;
        if (!PrintSale(sale, customer, error)) MessageDlg(error, mtError, {mbOK});
    });
}

} // namespace relNFCe
