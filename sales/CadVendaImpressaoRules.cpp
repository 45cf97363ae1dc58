/*
 * Decides what a sale's prints say, which layout they use and what goes into the print queue. The
 * first half works on plain values and returns text or small structs, so its results depend on the
 * arguments and on the facts of the line of business. The second half reads the header row, the
 * database and the disk and feeds those values to the first: OpcoesA4 combines BlocosVazios with
 * AssuntoEmail, and GravaFila finds its register through FilaCaixa. A job from CupomJob is meant
 * to be written only when its Write flag is set.
 */
#include "sales/CadVendaImpressaoRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleBusinessFacts.h"

#include <QDateTime>

namespace CadVendaImpressaoRules {

namespace {

// A zero counts as text here, so a caller that needs a real number has to test for more than 0
// itself.
bool ImpHasText(const QVariant& v) { return v.isValid() && !v.isNull() && !v.toString().trimmed().isEmpty(); }

// A date can arrive as a date, a date with time or a Double counting days as TDateTime does.
// Anything else is left to Qt's conversion, and what that cannot read comes out as an invalid
// date.
QDate ImpDay(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::Double) return rtl::DateTimeToQDateTime(v.toDouble()).date();
    return v.toDateTime().date();
}

// Pads whole numbers to four digits: 37 gives 0037 and 12345 stays as it is. A value such as 12A
// is returned trimmed, and a blank one gives an empty string.
QString ImpNumber(const QVariant& v)
{
    if (!ImpHasText(v)) return QString();
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? rtl::FormatFloat(QStringLiteral("0000"), n) : v.toString().trimmed();
}

} // namespace

TFilaJob CupomJob(const QString& entradaSaida, const QVariant& nfEmissor, const QString& statusNota)
{
    TFilaJob job;
    // Write is still false here, so any direction other than SAÍDA, a blank one included, queues
    // nothing.
    if (entradaSaida.trimmed() != QStringLiteral("SAÍDA")) return job;
    job.Write = true;
    // Either a note number above 0 or the status EMITIDA is enough for type E. A sale with
    // NF_EMISSOR 0 and another status gets type N, with SoImprime left empty, which GravaFila
    // stores as null.
    if ((ImpHasText(nfEmissor) && nfEmissor.toString().trimmed().toLongLong() > 0) ||
        statusNota.trimmed() == QLatin1String("EMITIDA")) {
        job.Tipo = QStringLiteral("E");
        job.SoImprime = QStringLiteral("S");
    } else {
        job.Tipo = QStringLiteral("N");
    }
    return job;
}

int FilaCaixa(const QString& printingRegister, const QString& loginRegister)
{
    // The printing register goes first and the login's is used when that is blank. With both blank
    // StrToInt is given an empty text, which is no number.
    const QString text = printingRegister.trimmed().isEmpty() ? loginRegister.trimmed() : printingRegister.trimmed();
    return rtl::StrToInt(text);
}

int ProximoNumeroA1(const QVariant& nfEmissor, int largestModel1)
{
    // A number the sale already holds is kept. Otherwise the next one follows the largest in use:
    // 41 gives 42.
    if (ImpHasText(nfEmissor)) return nfEmissor.toString().trimmed().toInt();
    return largestModel1 + 1;
}

QString Dinheiro(double value) { return rtl::FormatFloat(QStringLiteral("###,###,##0.00"), value); }
QString Dinheiro(rtl::Currency value) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), value); }

QString Quantidade(double value)
{
    // Starts from two decimals and drops the zeros, then a comma left bare: 2,50 becomes 2,5 and
    // 10,00 becomes 10. The comma stops the cut before the whole part, so this counts on it being
    // the decimal separator.
    QString s = Dinheiro(value);
    for (int i = 0; i < 2 && s.endsWith(QLatin1Char('0')); ++i) s.chop(1);
    if (s.endsWith(QLatin1Char(','))) s.chop(1);
    return s;
}

QString Data(const QVariant& value)
{
    const QDate d = ImpDay(value);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The title is built in layers, and their order matters: the kind of document gives the base, a
// business that shows stays replaces it whole, and the container order number is put before
// whatever stands by then.
QString TituloLinha(const TTitulo& t)
{
    const SaleBusiness::TFatosDoRamo fatos = SaleBusiness::FatosDoRamo(t.Ramo);
    // The letter follows the padded number, so sale 37 of a container rental reads 0037S.
    const QString suffix = fatos.RentsContainers ? QStringLiteral("S") : QString();
    QString title;
    if (t.BoOrcamento == QLatin1String("N")) {
        if (t.EntradaSaida == QStringLiteral("SAÍDA")) {
            title = QStringLiteral("VENDA Nº ") + ImpNumber(t.Nf) + suffix + QStringLiteral(" - DT.VENDA: ") +
                    Data(t.DtVenda);
            const QDate sale = ImpDay(t.DtVenda), until = ImpDay(t.ValidadeOrc);
            // The delivery forecast appears only when it falls after the day of sale; the same day
            // or a missing date adds nothing.
            if (sale.isValid() && until.isValid() && sale < until)
                title += QStringLiteral(" | PREV.ENTREGA: ") + Data(t.ValidadeOrc);
        } else {
            title = QStringLiteral("ENTRADA Nº ") + ImpNumber(t.NfEntrada) + QStringLiteral(" - DT.ENTRADA: ") +
                    Data(t.DtVenda);
        }
    } else if (fatos.OpenTakesStock) {
        // An open document that takes stock is titled by its budget number when it has one, and by
        // NF otherwise.
        if (ImpHasText(t.NrOrcamento))
            title = QStringLiteral("CONDIC. Nº ") + ImpNumber(t.NrOrcamento) + QStringLiteral(" - DATA CONDIC.: ") +
                    Data(t.DtVenda) + QStringLiteral("  -  VALID.CONDIC.: ") + Data(t.ValidadeOrc);
        else
            title = QStringLiteral("CONDIC. Nº ") + ImpNumber(t.Nf) + QStringLiteral(" - DT.CONDIC.: ") +
                    Data(t.DtVenda) + QStringLiteral(" - VALID.CONDIC.: ") + Data(t.ValidadeOrc);
    } else if (t.PrintRequest && !ImpHasText(t.NrOrcamento)) {
        // A requested print with no budget number goes by PosMesa: ORÇAMENTO when EmpresaMesa is
        // V, COMANDA for any other value. With PosMesa blank just the date is left.
        if (!t.PosMesa.trimmed().isEmpty())
            title = (t.EmpresaMesa == QLatin1String("V") ? QStringLiteral("ORÇAMENTO Nº ")
                                                         : QStringLiteral("COMANDA Nº ")) +
                    t.PosMesa.trimmed() + QStringLiteral("  -  DATA: ") + Data(t.DtVenda);
        else title = QStringLiteral("DATA: ") + Data(t.DtVenda);
    } else {
        title = QStringLiteral("ORÇ. Nº ") + ImpNumber(t.NrOrcamento) + suffix + QStringLiteral("  -  DATA ORÇ.: ") +
                Data(t.DtVenda);
        if (!Data(t.ValidadeOrc).isEmpty()) title += QStringLiteral("  -  VALIDADE ORÇ.: ") + Data(t.ValidadeOrc);
    }
    if (fatos.ShowsStay) {
        // An entry date on the note gives the two ends of the stay. Without it a closed sale
        // prints DtVenda as both entry and exit, and an open one becomes a check-in under its
        // budget number.
        if (ImpHasText(t.NotaDtEntrada))
            title = QStringLiteral("CHECK-OUT Nº ") + ImpNumber(t.Nf) + QStringLiteral("  -  ENTRADA: ") +
                    Data(t.NotaDtEntrada) + QStringLiteral("  -  SAÍDA: ") + Data(t.DtVenda);
        else if (t.BoOrcamento == QLatin1String("N"))
            title = QStringLiteral("CHECK-OUT Nº ") + ImpNumber(t.Nf) + QStringLiteral("  -  ENTRADA: ") +
                    Data(t.DtVenda) + QStringLiteral("  -  SAÍDA: ") + Data(t.DtVenda);
        else
            title = QStringLiteral("CHECK-IN Nº ") + ImpNumber(t.NrOrcamento) + QStringLiteral("  -  ENTRADA: ") +
                    Data(t.DtVenda);
    }
    if (fatos.RentsContainers && !t.OsCacamba.trimmed().isEmpty())
        title = QStringLiteral("OS Nº:") + t.OsCacamba.trimmed() + QStringLiteral(" - ") + title;
    return title;
}

QString ClienteLinha(const TParte& p, const QString& notaIdentificacao, bool consumidor,
                     const QString& posIdentificacao)
{
    QString line = p.Codigo + QStringLiteral(" - ") + p.NomeRazao;
    // Later tests override earlier ones. A name under two characters or a JURÍDICA customer
    // switches to Fantasia, but the FÍSICA test after it brings NomeRazao back even when that is
    // short.
    if (p.NomeRazao.size() < 2 || p.TipoCliente == QStringLiteral("JURÍDICA"))
        line = p.Codigo + QStringLiteral(" - ") + p.Fantasia;
    if (p.TipoCliente == QStringLiteral("FÍSICA")) line = p.Codigo + QStringLiteral(" - ") + p.NomeRazao;
    if (!posIdentificacao.trimmed().isEmpty()) line = posIdentificacao + QStringLiteral(" - ") + line;
    // Comes last because the identification typed on a consumer's note replaces the whole line,
    // including the code and the prefix just added.
    if (!notaIdentificacao.trimmed().isEmpty() && consumidor) line = notaIdentificacao;
    return line;
}

QString DocumentoRotulo(const QString& notaCpfCnpj, const QString& cpfCnpj, const QString& tipoCliente)
{
    // With no number at all the bare label is returned, and only then does the customer type
    // choose it.
    if (notaCpfCnpj.trimmed().isEmpty() && cpfCnpj.trimmed().isEmpty())
        return tipoCliente == QStringLiteral("FÍSICA") ? QStringLiteral("CPF:") : QStringLiteral("CNPJ:");
    const QString number = notaCpfCnpj.trimmed().isEmpty() ? cpfCnpj.trimmed() : notaCpfCnpj.trimmed();
    const QString digits = FuncoesU::OnlyDigits(number);
    // The count of digits decides: exactly 11 make a CPF, and any other length is formatted as a
    // CNPJ whatever the customer type says.
    if (digits.size() == 11) return QStringLiteral("CPF: ") + FuncoesU::FormatCpf(digits);
    return QStringLiteral("CNPJ: ") + FuncoesU::FormatCnpj(digits);
}

QString Endereco(const QString& rua, const QString& nr, const QString& referencia, const QString& bairroNome,
                 const QString& bairro, const QString& municipio, const QString& uf, const QString& cep)
{
    QString s = rua.trimmed();
    // A blank part is skipped together with its separator, so a missing number or reference leaves
    // no doubled comma: Rua A, 10 - Centro - SP.
    auto add = [&s](const QString& sep, const QString& part) {
        if (!part.trimmed().isEmpty()) s += sep + part.trimmed();
    };
    add(QStringLiteral(", "), nr);
    add(QStringLiteral(", "), referencia);
    // The district's name goes before the plain district value, which is used when the name is
    // blank.
    add(QStringLiteral(" - "), bairroNome.trimmed().isEmpty() ? bairro : bairroNome);
    add(QStringLiteral(" - "), municipio);
    add(QStringLiteral(" - "), uf);
    add(QStringLiteral(" - "), cep);
    return s;
}

QString AnoCor(const QString& ano, const QString& cor)
{
    if (ano.trimmed().isEmpty()) return cor.trimmed();
    if (cor.trimmed().isEmpty()) return ano.trimmed();
    return ano.trimmed() + QStringLiteral(" - ") + cor.trimmed();
}

QString SignatarioNome(const QString& nomeRazao, const QString& fantasia, const QString& notaIdentificacao,
                       bool consumidor)
{
    // The same precedence as in ClienteLinha: a consumer's identification on the note beats the
    // registered name. The customer type plays no part here.
    if (!notaIdentificacao.trimmed().isEmpty() && consumidor) return notaIdentificacao.trimmed();
    return nomeRazao.size() < 2 ? fantasia : nomeRazao;
}

QString TextoPagamento(double jurosMes, bool jurosImpressao, const std::vector<TParcela>& parcelas,
                       rtl::Currency totalLiquido)
{
    QString text;
    // The monthly rate is spread over 30 days and its trailing zeros dropped, so 3 a month is
    // announced as 0,1 a day.
    if (jurosMes > 0 && jurosImpressao)
        text = QStringLiteral("APÓS O VENCIMENTO, SERÁ COBRADO JUROS ") +
               FuncoesU::StripTrailingZeros(rtl::FormatFloat(QStringLiteral("###,###,###0.000"), jurosMes / 30)) +
               QStringLiteral("% AO DIA.");
    // A single instalment whose cheque covers the whole net total prints just this word, and the
    // interest sentence built above is dropped. Both amounts are compared in cents.
    if (parcelas.size() == 1 && rtl::CentsOf(parcelas.front().Cheque) == rtl::CentsOf(totalLiquido))
        return QStringLiteral("CHEQUE");
    int count = 0;
    for (const TParcela& p : parcelas) {
        ++count;
        const QString due =
            ImpDay(p.Vencimento).isValid() ? ImpDay(p.Vencimento).toString(QStringLiteral("dd/MM/yy")) : QString();
        // Only N counts as unpaid and shows the amount due; any other value, a blank one included,
        // shows the amount paid.
        const bool unpaid = p.Recebida.trimmed() == QLatin1String("N");
        const QString amount = Dinheiro(unpaid ? p.Valor : p.Pago).rightJustified(8, QLatin1Char(' '));
        // Instalments go three to a row: the 4th and the 7th start a new line, the others follow a
        // dash, and the first gets no separator.
        if (count > 1) text += (count - 1) % 3 == 0 ? QStringLiteral("\n") : QStringLiteral(" - ");
        text += QStringLiteral("[") + rtl::FormatFloat(QStringLiteral("00"), count) + QStringLiteral("º Parc.:") + due +
                (unpaid ? QStringLiteral("  Vlr.:") : QStringLiteral("  Pago.:")) + amount + QStringLiteral("]");
    }
    return text;
}

QString NomeDente(int number)
{
    static const char* const names[] = {"Incisivo central",  "Incisivo lateral", "Canino",        "Primeiro pré-molar",
                                        "Segundo pré-molar", "Primeiro molar",   "Segundo molar", "Terceiro molar"};
    // Dental notation in two digits: the tens are the quadrant and the units the position counted
    // from the middle. For 36 that is quadrant 3 and tooth 6, giving Primeiro molar inferior
    // esquerdo.
    const int quadrant = number / 10, tooth = number % 10;
    if (quadrant < 1 || quadrant > 8 || tooth < 1 || tooth > 8) return QString();
    // Quadrants 5 to 8 belong to the milk teeth, which have five to a quadrant. They share the
    // sides of 1 to 4 through the remainder taken below.
    if (quadrant >= 5 && tooth > 5) return QString();
    static const char* const sides[] = {"superior direito", "superior esquerdo", "inferior esquerdo",
                                        "inferior direito"};
    return QString::fromUtf8(names[tooth - 1]) + QLatin1Char(' ') + QString::fromUtf8(sides[(quadrant - 1) % 4]);
}

QString LocalData(const QString& cidade, const QDate& day)
{
    static const char* const months[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                         "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // The day has to be valid: an invalid QDate has month 0, which is no index of the table.
    return FuncoesU::ProperCase(cidade) + QStringLiteral(", ") + QString::number(day.day()) + QStringLiteral(" de ") +
           QString::fromUtf8(months[day.month() - 1]) + QStringLiteral(" de ") + QString::number(day.year());
}

rtl::Currency TotalLiquido(rtl::Currency valorFinan, rtl::Currency totalLiquido, rtl::Currency totalBruto,
                           rtl::Currency descontoProdutos, rtl::Currency outrasDesp)
{
    if (valorFinan > rtl::Currency()) return valorFinan;
    // A net total above gross plus product discount means charges were added, so the other
    // expenses are taken off again: net 110, gross 100, no discount and expenses 10 give 100. A
    // positive financed value has already been returned before this.
    if (totalLiquido - (totalBruto + descontoProdutos) > rtl::Currency()) return totalLiquido - outrasDesp;
    return totalLiquido;
}

} // namespace CadVendaImpressaoRules

#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaCampos.h"

#include <QDir>
#include <QFileInfo>

namespace CadVendaImpressaoRules {

QString PdfNfsePermitido(const QString& candidate, const QString& nfseFolder)
{
    // Canonical paths have links and .. resolved, and are empty for something that does not exist.
    // The comparison therefore runs on real locations, and a missing folder or file ends in an
    // empty result.
    const QString folder = QFileInfo(nfseFolder).canonicalFilePath();
    const QString file = QFileInfo(candidate).canonicalFilePath();
    if (folder.isEmpty() || file.isEmpty() || !QFileInfo(file).isFile()) return QString();
    // The slash after the folder keeps a neighbour with a longer name out: a file in nfse2 does
    // not count as being in nfse.
    return file.startsWith(QDir(folder).absolutePath() + QLatin1Char('/')) ? file : QString();
}

TBlocosVazios BlocosVazios(const TDataSet* h, bool duasVias)
{
    // One filled column is enough to keep a block.
    auto empty = [h](std::initializer_list<const char*> columns) {
        for (const char* c : columns)
            if (!CampoTexto(h, c).isEmpty()) return false;
        return true;
    };
    TBlocosVazios b;
    b.Defeito = empty({"COR", "ANO", "OUTRAS", "DEFEITO", "ACESSORIOS"});
    // The lists differ by ANO alone: a document with nothing but the year filled keeps the vehicle
    // block in one copy and loses it in two.
    b.Veiculo = duasVias
                    ? empty({"ACESSORIOS", "OUTRAS", "DEFEITO", "VEICULO", "PLACA", "CHASSIS", "COR", "KM"})
                    : empty({"ACESSORIOS", "OUTRAS", "DEFEITO", "VEICULO", "PLACA", "CHASSIS", "COR", "ANO", "KM"});
    return b;
}

int ProximoNumeroA1(TDatabase& db, const QVariant& nfEmissor)
{
    // With no model 1 note yet the maximum is read as 0, so numbering starts at 1. The query runs
    // even when the sale already has its own number.
    const int largest =
        db.QueryValue(
              QStringLiteral("select coalesce(max(venda.nf_emissor),0) as TOTAL from venda where venda.modelo=1"))
            .toInt();
    return ProximoNumeroA1(nfEmissor, largest);
}

TLayoutVenda LayoutVenda(const QString& boLocacao, const QString& ramo, const QString& semLogo)
{
    const SaleBusiness::TFatosDoRamo fatos = SaleBusiness::FatosDoRamo(ramo);
    // The first match wins, so a rental goes to its invoice whatever the line of business.
    if (boLocacao == QLatin1String("S")) return {QStringLiteral("TrelFaturaLocacaoF"), true, false};
    if (fatos.ParksVehicles) return {QStringLiteral("TrelEntradaVeiculosF"), false, true};
    // Anything but N, a blank setting included, takes this layout, so the two stay layouts below
    // are reached only with N. An empty result at the end means the A4 print.
    if (semLogo != QLatin1String("N")) return {QStringLiteral("TrelVendaMenorF")};
    if (fatos.ShowsStay) return {QStringLiteral("TrelVenda3F")};
    if (fatos.PrintsOwnStaySheet) return {QStringLiteral("TrelPersBrastemF")};
    return {};
}

QString AssuntoEmail(const QString& boOrcamento, const QString& nrOrcamento, const QString& nf)
{
    return boOrcamento == QLatin1String("S") ? QStringLiteral("Orçamento nr.") + nrOrcamento
                                             : QStringLiteral("Venda nr.") + nf;
}

TOpcoesA4 OpcoesA4(const TDataSet* h, const TPedidoA4& p)
{
    const TBlocosVazios empty = BlocosVazios(h, p.DuasVias);
    TOpcoesA4 o;
    // The browser's one-copy print leaves the empty defect block out as F8 does.
    o.SemBlocoDefeito = (p.ComoF8 || (p.DaPesquisa && !p.DuasVias)) && empty.Defeito;
    // Unlike the defect block, an empty vehicle block is dropped whichever way the print was
    // asked.
    o.SemBlocoVeiculo = empty.Veiculo;
    o.SemAgrupamento = p.DaPesquisa && !p.DuasVias && p.SemAgrupamentoLigado;
    // A two-copy print is never mailed, and its address and subject stay empty.
    o.Email = !p.DuasVias;
    if (o.Email) {
        // F8 keeps the address as typed; the other prints lower it.
        o.EmailPara = p.ComoF8 ? p.EmailCliente : p.EmailCliente.toLower();
        o.Assunto = AssuntoEmail(CampoTexto(h, "BO_ORCAMENTO"), CampoTexto(h, "NR_ORCAMENTO"), CampoTexto(h, "NF"));
    }
    return o;
}

void GravaErroImpressao(const QStringList& lines, const QDateTime& now)
{
    try {
        // The folder is mapped before the file. The file name carries the day and the time to the
        // second, so two errors within one second share a name.
        win::MapFolder(QStringLiteral("c:\\rivurudi\\erros"));
        rtl::SaveToFile(lines, win::MapFileForWriting(QStringLiteral("c:\\rivurudi\\erros\\") +
                                                      now.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('-') +
                                                      now.toString(QStringLiteral("hhmmss")) + QStringLiteral(".txt")));
    } catch (...) {
        // The error file itself cannot be written: nowhere is left to tell.
    }
}

void GravaFila(TDatabase& db, const QVariant& venda, const QString& tipo, const QString& soImprime,
               const QString& printingRegister, const QString& loginRegister, const QString& usuario)
{
    // Resolved before the insert, so a register that cannot be converted leaves no row in the
    // queue.
    const int caixa = FilaCaixa(printingRegister, loginRegister);
    db.ExecSQL(QStringLiteral("insert into CAD_FILA (FILA_NOTAFISCAL, FILA_TIPO, FILA_SOIMPRIME, ECF_NRCAIXA, "
                              "FILA_USUARIO) values (?, ?, ?, ?, ?)"),
               {venda, tipo, soImprime.isEmpty() ? QVariant() : QVariant(soImprime), caixa, usuario});
}

double JurosMes(TDatabase& db)
{
    try {
        // Only the first row's rate is used. A failed query counts as 0, and with that
        // TextoPagamento leaves the interest sentence out instead of the print failing.
        return db.QueryValue(QStringLiteral("select first 1 juros.pc_mes from juros")).toDouble();
    } catch (const std::exception&) {
        return 0; // no interest table
    }
}

} // namespace CadVendaImpressaoRules
