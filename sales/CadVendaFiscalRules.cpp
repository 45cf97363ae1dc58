/*
 * Works out the CFOPs, item lists, access key parts and freight defaults of a sale document,
 * keeping no state beyond the fixed lists; the queries at the end also read the database passed
 * in. The CFOP conversion takes two steps: EntradaCfop gathers the values, then TrocaCfop adjusts
 * both CFOPs and reports in Mudou whether it did. CfopDaLinha carries the document's first digit
 * over to a line. ChaveInicial and LeChave rely on the same layout of the access key, so a
 * position changed in one must change in the other.
 */
#include "sales/CadVendaFiscalRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"

namespace CadVendaFiscal {

const QStringList& Modelos()
{
    // Built on the first call and shared from then on, so the returned reference stays valid for
    // later callers. The items go through fromUtf8 because many hold accented letters.
    static const QStringList list = [] {
        QStringList l;
        for (const char* item : {"01 NOTA FISCAL 1/1A",
                                 "1B NOTA FISCAL AVULSA",
                                 "02 NOTA FISCAL DE VENDA A CONSUMIDOR 2",
                                 "2D CUPOM FISCAL",
                                 "2E CUPOM FISCAL BILHETE DE PASSAGEM",
                                 "04 NOTA FISCAL DE PRODUTOR 4",
                                 "06 NOTA FISCAL/CONTA DE ENERGIA ELÉTRICA 6",
                                 "07 NOTA FISCAL DE SERVIÇO DE TRANSPORTE 7",
                                 "08 CONHECIMENTO DE TRANSPORTE RODOVIÁRIO DE CARGAS 8",
                                 "8B CONHECIMENTO DE TRANSPORTE DE CARGAS AVULSO",
                                 "09 CONHECIMENTO DE TRANSPORTE AQUAVIÁRIO DE CARGAS 9",
                                 "10 CONHECIMENTO AÉREO 10",
                                 "11 CONHECIMENTO DE TRANSPORTE FERROVIÁRIO DE CARGAS 11",
                                 "13 BILHETE DE PASSAGEM RODOVIÁRIO 13",
                                 "14 BILHETE DE PASSAGEM AQUAVIÁRIO 14",
                                 "15 BILHETE DE PASSAGEM E NOTA DE BAGAGEM 15",
                                 "17 DESPACHO DE TRANSPORTE 17",
                                 "16 BILHETE DE PASSAGEM FERROVIÁRIO 16",
                                 "18 RESUMO DE MOVIMENTO DIÁRIO 18",
                                 "20 ORDEM DE COLETA DE CARGAS 20",
                                 "21 NOTA FISCAL DE SERVIÇO DE COMUNICAÇÃO 21",
                                 "22 NOTA FISCAL DE SERVIÇO DE TELECOMUNICAÇÃO 22",
                                 "23 GNRE 23",
                                 "24 AUTORIZAÇÃO DE CARREGAMENTO E TRANSPORTE 24",
                                 "25 MANIFESTO DE CARGA 25",
                                 "26 CONHECIMENTO DE TRANSPORTE MULTIMODAL DE CARGAS 26",
                                 "27 NOTA FISCAL DE TRANSPORTE FERROVIÁRIO DE CARGA",
                                 "28 NOTA FISCAL/CONTA DE FORNECIMENTO DE GÁS CANALIZADO",
                                 "29 NOTA FISCAL/CONTA DE FORNECIMENTO D'ÁGUA CANALIZADA",
                                 "55 NOTA FISCAL ELETRÔNICA",
                                 "57 CONHECIMENTO DE TRANSPORTE ELETRÔNICO - CT-E",
                                 "59 CUPOM FISCAL ELETRÔNICO - CF-E",
                                 "65 NOTA FISCAL DE CONSUMIDOR ELETRÔNICA - NFC-E"})
            l << QString::fromUtf8(item);
        return l;
    }();
    return list;
}

const QStringList& ModalidadesFrete()
{
    static const QStringList list{QStringLiteral("0 - POR CONTA DO EMITENTE"),
                                  QString::fromUtf8("1 - POR CONTA DO DESTINATÁRIO/REMETENTE"),
                                  QStringLiteral("2 - POR CONTA DE TERCEIROS"), QStringLiteral("9 - SEM FRETE")};
    return list;
}

const QStringList& ModalidadesTransporte()
{
    // The digits 0 to 2 mean the same payer here as in ModalidadesFrete, which lets PagadorDoFrete
    // accept text from either list. Keep the two lists aligned on those digits.
    static const QStringList list{QStringLiteral("0 - CONTRATAÇÃO DO FRETE POR CONTA DO REMETENTE (CIF)"),
                                  QString::fromUtf8("1 - CONTRATAÇÃO DO FRETE POR CONTA DO DESTINATÁRIO (FOB)"),
                                  QString::fromUtf8("2 - CONTRATAÇÃO DO FRETE POR CONTA DE TERCEIROS"),
                                  QString::fromUtf8("3 - TRANSPORTE PRÓPRIO POR CONTA DO REMETENTE"),
                                  QString::fromUtf8("4 - TRANSPORTE PRÓPRIO POR CONTA DO RESTINATÁRIO"),
                                  QString::fromUtf8("9 - SEM OCORRÊNCIA DE TRANSPORTE")};
    return list;
}

QString PagadorDoFrete(const QString& modalidade)
{
    // An empty modality gives the null character, which sorts below '0' and so fails the range
    // test like other unsuitable text.
    const QChar c = modalidade.isEmpty() ? QChar() : modalidade[0];
    // Only for 0 to 2 does the digit equal the item's position. "9 - SEM FRETE" sits at position 3
    // and names no payer, so 9 is turned away here, as are 3 and 4 of the transport list.
    if (c < QLatin1Char('0') || c > QLatin1Char('2')) return QString();
    // The text returned is the fiscal block's own item: "1 - CONTRATAÇÃO DO FRETE POR CONTA DO
    // DESTINATÁRIO (FOB)" comes back as "1 - POR CONTA DO DESTINATÁRIO/REMETENTE".
    return ModalidadesFrete().at(c.digitValue());
}

const QStringList& Finalidades()
{
    static const QStringList list{QStringLiteral("1 - NORMAL"), QStringLiteral("2 - COMPLEMENTAR"),
                                  QStringLiteral("3 - AJUSTE"), QString::fromUtf8("4 - DEVOLUÇÃO")};
    return list;
}

namespace {

// The null character returned for an empty CFOP matches no digit and no blank, so callers can
// compare without testing for empty first.
QChar Primeiro(const QString& cfop) { return cfop.isEmpty() ? QChar() : cfop[0]; }
// The characters from the second to the tenth.
QString Resto(const QString& cfop) { return cfop.mid(1, 9); }
// An empty CFOP (a document without transport data) stays empty.
QString ComPrimeiro(QChar first, const QString& cfop) { return cfop.isEmpty() ? cfop : QString(first) + Resto(cfop); }

} // namespace

bool CfopDeSaida(const QString& cfop)
{
    const QChar c = Primeiro(cfop);
    return c == QLatin1Char('5') || c == QLatin1Char('6') || c == QLatin1Char('7');
}

// Calls both readers at once and keeps neither. The CFOPs are passed on untrimmed, because a
// leading blank is what tells TrocaCfop that the document CFOP was never filled.
TCfopEntrada EntradaCfop(const QString& documento, const QString& transporte, const QString& direcao,
                         const TLeitor& cliente, const TLeitor& empresa)
{
    TCfopEntrada in;
    in.Documento = documento;
    in.Transporte = transporte;
    in.Pais = cliente("COD_PAIS");
    in.UfCliente = cliente("UF");
    in.UfEmpresa = empresa("ESTADO");
    in.Direcao = direcao;
    in.CfopSaida = empresa("COD_CFOP");
    in.CfopEntrada = empresa("COD_CFOP_COMPRA_DENTRO");
    return in;
}

// Applies the country first and the state second, each step working on the result of the one
// before. A "3" or "7" set for a foreign customer passes the state step untouched, since that step
// looks only for 1, 2, 5, 6 or a blank. An empty document CFOP returns both values unchanged.
TCfopSaida TrocaCfop(const TCfopEntrada& in)
{
    TCfopSaida out{in.Documento, in.Transporte, false};
    if (in.Documento.isEmpty()) return out;
    QString& doc = out.Documento;
    QString& transp = out.Transporte;
    // Abroad. An entry from abroad stays an entry ("3"); only an exit takes "7".
    const QString pais = in.Pais.trimmed();
    // An empty country code counts as domestic, so an incomplete customer record does not turn the
    // document into a foreign one.
    if (!pais.isEmpty() && pais != QLatin1String("1058")) {
        const QChar c = Primeiro(doc);
        const bool entrada = c == QLatin1Char('1') || c == QLatin1Char('2') || c == QLatin1Char('3');
        const QChar alvo = entrada ? QLatin1Char('3') : QLatin1Char('7');
        // Mudou is raised only when the digit really differs, so running the conversion again on
        // "7.102" reports no change, while "5.102" becomes "7.102" and does.
        if (c != alvo) {
            doc = ComPrimeiro(alvo, doc);
            transp = ComPrimeiro(alvo, transp);
            out.Mudou = true;
        }
    }
    const QString uf = in.UfCliente.trimmed();
    // An empty customer state is handled as the company's own: with no UF, "6.102" goes on to the
    // branch below and becomes "5.102".
    if (!uf.isEmpty() && uf != in.UfEmpresa.trimmed()) {
        if (Primeiro(doc) == QLatin1Char('5')) {
            doc = ComPrimeiro(QLatin1Char('6'), doc);
            transp = ComPrimeiro(QLatin1Char('6'), transp);
            // The substitution pair differs by more than its first digit: "5.405" first becomes
            // "6.405" and then "6.403". The transport CFOP takes only the new digit.
            if (doc == QLatin1String("6.405")) doc = QStringLiteral("6.403");
            out.Mudou = true;
        }
        if (Primeiro(doc) == QLatin1Char('1')) {
            doc = ComPrimeiro(QLatin1Char('2'), doc);
            transp = ComPrimeiro(QLatin1Char('2'), transp);
            out.Mudou = true;
        }
        // Leaving here keeps the in-state branches from turning a fresh 6 or 2 back into 5 or 1.
        return out;
    }
    const QChar c = Primeiro(doc);
    if (c == QLatin1Char('6')) {
        doc = ComPrimeiro(QLatin1Char('5'), doc);
        transp = ComPrimeiro(QLatin1Char('5'), transp);
        // The way back of the pair: "6.403" becomes "5.403" and then "5.405", so a customer
        // changed to another state and back ends on the CFOP it started from.
        if (doc == QLatin1String("5.403")) doc = QStringLiteral("5.405");
        out.Mudou = true;
    } else if (c == QLatin1Char('2')) {
        doc = ComPrimeiro(QLatin1Char('1'), doc);
        transp = ComPrimeiro(QLatin1Char('1'), transp);
        out.Mudou = true;
    } else if (c == QLatin1Char(' ')) {
        // Never filled: the company's default of the document's direction.
        if (in.Direcao == QLatin1String("ENTRADA")) {
            // The direction is compared as exact text, accent included; other text leaves the
            // blank CFOP as it is. The transport CFOP takes a fixed value matching the direction,
            // 1 for entries and 5 for exits.
            doc = in.CfopEntrada;
            transp = QStringLiteral("1.353");
            out.Mudou = true;
        } else if (in.Direcao == QString::fromUtf8("SAÍDA")) {
            doc = in.CfopSaida;
            transp = QStringLiteral("5.353");
            out.Mudou = true;
        }
    }
    return out;
}

QString CfopDaLinha(const QString& documento, const QString& linha)
{
    if (documento.isEmpty() || linha.isEmpty()) return linha;
    // Only the first digit comes from the document: document "6.102" with line "5.405" gives
    // "6.405", which the next step turns into "6.403".
    QString cfop = QString(documento[0]) + Resto(linha);
    if (cfop == QLatin1String("6.405")) cfop = QStringLiteral("6.403");
    else if (cfop == QLatin1String("5.403")) cfop = QStringLiteral("5.405");
    return cfop;
}

QString CfopDigitado(const QString& cfop)
{
    // Compares the complete edit form with its point, so a partly typed CFOP passes through
    // unchanged.
    if (cfop == QLatin1String("1.405")) return QStringLiteral("1.403");
    if (cfop == QLatin1String("2.405")) return QStringLiteral("2.403");
    return cfop;
}

// Joins state (2 digits), year and month (4), CNPJ (14), model (2), series (3) and number (9), 34
// in all. That length needs a value in each part; an 11-digit CPF, for instance, gives three
// digits fewer.
QString ChaveInicial(const QString& codEstado, const QDate& data, const QString& cpfCnpj, const QString& modelo,
                     const QString& serie, const QString& numero)
{
    const QString doc = FuncoesU::OnlyDigits(cpfCnpj);
    if (doc.isEmpty()) return QString();
    // Pads to nine digits and keeps the last nine: "1.234" gives "000001234". A number without
    // digits converts to 0 and gives nine zeros, so the field keeps its width.
    const QString n =
        QStringLiteral("%1").arg(FuncoesU::OnlyDigits(numero).toLongLong(), 9, 10, QLatin1Char('0')).right(9);
    const QString s = serie.trimmed().rightJustified(3, QLatin1Char('0')).right(3);
    // An invalid date adds nothing, which leaves the result four digits shorter.
    const QString yymm = data.isValid() ? data.toString(QStringLiteral("yyMM")) : QString();
    return FuncoesU::OnlyDigits(codEstado + yymm + doc + modelo.left(2) + s + n);
}

TDadosChave LeChave(const QString& chave44)
{
    TDadosChave d;
    const QString k = FuncoesU::OnlyDigits(chave44);
    // Separators are already stripped, so a key typed in groups is accepted. With another count of
    // digits the result stays at its defaults: an invalid date and empty texts.
    if (k.size() != 44) return d;
    // The key has a two-digit year and no day, so 24 becomes 2024 and the day is set to 1. A month
    // outside 1 to 12 gives an invalid QDate.
    d.Data = QDate(2000 + k.mid(2, 2).toInt(), k.mid(4, 2).toInt(), 1);
    auto semZeros = [](const QString& s) {
        int i = 0;
        while (i < s.size() && s[i] == QLatin1Char('0')) ++i;
        return s.mid(i);
    };
    // Offsets count from 0: series at 22 to 24, number at 25 to 33. "000001234" is read as "1234",
    // and a number of zeros only becomes empty.
    d.Numero = semZeros(k.mid(25, 9));
    d.Serie = semZeros(k.mid(22, 3));
    // Series "000" loses all its digits above; the "0" keeps it apart from a key that could not be
    // read, whose series is empty.
    if (d.Serie.isEmpty()) d.Serie = QStringLiteral("0");
    d.CpfCnpj = k.mid(6, 14);
    return d;
}

SaleDocumentHeader::THeaderChange TDadosChave::Cabecalho(std::optional<QVariant> partner) const
{
    return SaleDocumentHeader::KeyRead({Data, Numero, Serie, std::move(partner)});
}

TCampos NovoFrete(int codigo, const QVariant& venda, const QString& pagador)
{
    // The codes "00" are stored as text so that their leading zero survives; the amounts and the
    // CFOP are numbers. The payer's item text goes in FRETE_TIPOFRETE.
    return {{"FRETE_CODIGO", codigo},
            {"NOTA_FISCAL", venda},
            {"FRETE_OPERACAO", QStringLiteral("0")},
            {"FRETE_TIPOEMI", QStringLiteral("1")},
            {"FRETE_SITUACAO", QStringLiteral("00")},
            {"FRETE_MODALIDADE", QStringLiteral("0 - CT-E NORMAL")},
            {"FRETE_TIPOFRETE", pagador},
            {"FRETE_BCICMS", 0},
            {"FRETE_PCICMS", 0},
            {"FRETE_VLICMS", 0},
            {"FRETE_VALOR", 0},
            {"FRETE_ORIGEM", QStringLiteral("BRASIL")},
            {"FRETE_CST", QStringLiteral("00")},
            {"FRETE_CFOP", 5393}};
}

QString CidadeUf(TDatabase& db, const QString& ibge)
{
    // The left join keeps a city whose state is absent, but joining text with a null gives null in
    // SQL, so such a city also comes back as empty text.
    return db
        .QueryValue(QStringLiteral("select municipios.nome_municipio||' / '||estados.uf as cidade from municipios "
                                   "left join estados on (municipios.cod_estado=estados.cod_estado) "
                                   "where municipios.cod_ibge=?"),
                    {ibge})
        .toString();
}

bool ChaveCadastrada(TDatabase& db, const QString& chave, const QVariant& venda)
{
    // Leaves out the document itself, so checking a saved document again does not find its own
    // key, and skips rows marked in excluido. One hit is enough, hence "first 1".
    return db
        .QueryValue(
            QStringLiteral("select first 1 1 from venda where venda.nota_chave_nfe=? and venda.excluido is null "
                           "and venda.nota_fiscal<>?"),
            {chave, venda})
        .isValid();
}

bool CfopCadastrado(TDatabase& db, const QString& cfop)
{
    return db.QueryValue(QStringLiteral("select cod_cfop from cfop where cod_cfop=?"), {cfop}).isValid();
}

bool NfeEmitida(TDatabase& db, const QVariant& venda)
{
    // A count returns a row even when nothing matches, so the value is compared with 0 instead of
    // being tested with isValid as in the queries above. A cancelled NF-e counts even if it is not
    // marked as transmitted.
    return db.QueryValue(QStringLiteral("select count(1) from cad_nfe where cad_nfe.venda_notafiscal=? and "
                                        "cad_nfe.nfe_modelo='NF-E' and (cad_nfe.nfe_transmitida='SIM' or "
                                        "cad_nfe.nfe_cancelada='SIM')"),
                         {venda})
               .toInt() > 0;
}

} // namespace CadVendaFiscal
