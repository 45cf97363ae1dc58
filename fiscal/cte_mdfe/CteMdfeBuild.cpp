// The CT-e and MDF-e model values of a sale.

#include "fiscal/cte_mdfe/CteMdfeBuild.h"

#include "core/Funcoes/FuncoesU.h"
#include "fiscal/core/codes/dfeConversao.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace CteMdfe {

namespace {

// Trimmed, so a column holding only blanks passes the isEmpty tests below as an absent one.
QString Col(const TRow& row, const char* column) { return row.value(QLatin1String(column)).trimmed(); }

// Lenient, unlike Whole: empty or unreadable text gives 0, and "1234,56" is read as 1234.56.
double Num(const TRow& row, const char* column)
{
    const QString t = Col(row, column);
    if (t.isEmpty()) return 0;
    bool ok = false;
    const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? v : 0;
}

// A text that must be a whole number.
qint64 Whole(const QString& text)
{
    // Empty text fails the conversion too, so a required code or postal code left blank stops the
    // build with EConvertError.
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok) throw rtl::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return v;
}

// The leading digits of a choice text ("1 - À PAGAR" -> 1); -1 when none.
int Leading(const QString& text)
{
    int i = 0;
    while (i < text.size() && text[i].isDigit()) ++i;
    return i == 0 ? -1 : text.left(i).toInt();
}

// The number is cast directly, so the digits that open a choice text must equal the enum's own
// values. The fallback serves only texts without leading digits; 0 is a real code, which is why
// Leading reports none as -1.
template <class E> E FromLeading(const QString& text, E fallback)
{
    const int v = Leading(text.trimmed());
    return v < 0 ? fallback : static_cast<E>(v);
}

// Tests the first character only, so a bare "1" and a text such as "1 - ..." both match.
bool SimplesNacional(const TRow& empresa) { return Col(empresa, "CRT").startsWith(QLatin1Char('1')); }

// Shared by both documents. It raises when the postal code has no digits, because Whole refuses
// empty text.
TParte Emitente(const TRow& e)
{
    TParte p;
    p.CNPJCPF = FuncoesU::OnlyDigits(Col(e, "CNPJ"));
    p.IE = Col(e, "IE");
    p.xNome = Col(e, "RAZAO_SOCIAL");
    p.xFant = Col(e, "FANTASIA");
    p.fone = Col(e, "TELEFONE");
    p.email = Col(e, "EMAIL");
    p.ender.xLgr = Col(e, "ENDERECO");
    p.ender.nro = Col(e, "NR").isEmpty() ? QStringLiteral("S/N") : Col(e, "NR");
    p.ender.xCpl = Col(e, "COMPLEMENTO");
    p.ender.xBairro = Col(e, "BAIRRO");
    p.ender.cMun = Col(e, "EMPRESA_CONT_COD_IBGE");
    p.ender.xMun = Col(e, "CIDADE");
    // Held as a number, so leading zeros go: "01001-000" becomes 1001000.
    p.ender.CEP = Whole(FuncoesU::OnlyDigits(Col(e, "CEP")));
    p.ender.UF = Col(e, "ESTADO");
    return p;
}

// The sender or the recipient from a customer row.
TParte Cliente(const TRow& c, bool recipient)
{
    TParte p;
    p.CNPJCPF = Col(c, "CPF_CNPJ");
    p.IE = Col(c, "RG_IE");
    p.xNome = Col(c, "NOME_RAZAO");
    // The recipient's trade name is left empty; only the sender gets one.
    if (!recipient) p.xFant = Col(c, "FANTASIA");
    // The home telephone is preferred and the mobile number fills in when it is blank.
    p.fone = Col(c, "TELEFONE_RESIDENCIAL").isEmpty() ? Col(c, "CELULAR") : Col(c, "TELEFONE_RESIDENCIAL");
    p.ender.xLgr = Col(c, "ENDERECO_RESIDENCIAL");
    p.ender.nro = Col(c, "NR_RESIDENCIAL").isEmpty() ? QStringLiteral("S/N") : Col(c, "NR_RESIDENCIAL");
    p.ender.xCpl = Col(c, "REFERENCIA_RESIDENCIAL");
    // BAIRRO_NOME wins over the text in BAIRRO_RESIDENCIAL whenever it is filled.
    p.ender.xBairro = Col(c, "BAIRRO_NOME").isEmpty() ? Col(c, "BAIRRO_RESIDENCIAL") : Col(c, "BAIRRO_NOME");
    p.ender.cMun = Col(c, "COD_IBGE");
    p.ender.xMun = Col(c, "NOME_MUNICIPIO");
    p.ender.CEP = Whole(FuncoesU::OnlyDigits(Col(c, "CEP_RESIDENCIAL")));
    p.ender.UF = Col(c, "UF");
    p.ender.cPais = Col(c, "COD_PAIS");
    // The recipient's country name follows from its code, so an empty code gives EXTERIOR; the
    // sender's is taken from its own column.
    if (recipient)
        p.ender.xPais = p.ender.cPais == QLatin1String("1058") ? QStringLiteral("BRASIL") : QStringLiteral("EXTERIOR");
    else p.ender.xPais = Col(c, "NOME_PAIS");
    return p;
}

const QString kSimples = QStringLiteral("DOCUMENTO EMITIDO POR EMPRESA OPTANTE PELO SIMPLES NACIONAL E NAO GERA "
                                        "DIREITO A CREDITO FISCAL DE ICS, DE IPI E DE ISS.");
const QString kNormal = QStringLiteral("DOCUMENTO EMITIDO POR EMPRESA OPTANTE PELO REGIME NORMAL.");

TVeiculo Veiculo(const TRow& v, bool tracao)
{
    TVeiculo out;
    out.cInt = Col(v, "VEIC_CODINTERNO");
    out.placa = FuncoesU::StripHyphens(Col(v, "VEIC_PLACA"));
    out.RENAVAM = Col(v, "VEIC_RENAVAM");
    // Rounds to the nearest whole number, halves away from zero: "7850,5" gives 7851.
    out.tara = std::llround(Num(v, "VEIC_TARA_KG"));
    out.capKG = std::llround(Num(v, "VEIC_CAPACIDADE_KG"));
    out.capM3 = std::llround(Num(v, "VEIC_CAPACIDADE_M3"));
    // For a trailer tpRod stays unset; only the towing vehicle has one.
    if (tracao) out.tpRod = CodigoTipoRodado(Col(v, "VEIC_TP_RODADO"));
    out.tpCar = CodigoTipoCarroceria(Col(v, "VEIC_TP_CARROCERIA"));
    out.UF = Col(v, "UF");
    return out;
}

} // namespace

QString CodigoTipoRodado(const QString& text)
{
    // The position in the list is the code, so the order must not change: TRUCK gives "01" and
    // OUTROS "06". The match is exact, accents and capitals included, and an unlisted text gives
    // "00", the same as NÃO APLICÁVEL.
    static const QStringList kRodado{QStringLiteral("NÃO APLICÁVEL"), QStringLiteral("TRUCK"),
                                     QStringLiteral("TOCO"),          QStringLiteral("CAVALO MECÂNICO"),
                                     QStringLiteral("VAN"),           QStringLiteral("UTILITÁRIO"),
                                     QStringLiteral("OUTROS")};
    const int i = kRodado.indexOf(text.trimmed());
    return QStringLiteral("%1").arg(i < 0 ? 0 : i, 2, 10, QLatin1Char('0'));
}

QString CodigoTipoCarroceria(const QString& text)
{
    // Codes start at one here: ABERTA at index 0 gives "01" and SIDER "05", which leaves "00" for
    // a text not in the list.
    static const QStringList kCarroceria{QStringLiteral("ABERTA"), QStringLiteral("FECHADA / BAÚ"),
                                         QStringLiteral("GRANELERA"), QStringLiteral("PORTA - CONTÊINER"),
                                         QStringLiteral("SIDER")};
    const int i = kCarroceria.indexOf(text.trimmed());
    return QStringLiteral("%1").arg(i < 0 ? 0 : i + 1, 2, 10, QLatin1Char('0'));
}

// Fills the model from the rows and the values already resolved in the input. Missing amounts
// become 0, but a blank CFOP or postal code raises, so no partly filled model is returned.
TCTe MontaCte(const TCteEntrada& in)
{
    const TRow& c = in.cte;
    const TRow& e = in.empresa;
    TCTe cte;
    TCteIde& ide = cte.ide;
    ide.cUF = dfe::UFSiglaToIbge(Col(e, "ESTADO"));
    ide.cCT = in.cCT;
    // The dot is removed first: "5.353" gives 5353.
    ide.CFOP = int(Whole(Col(c, "COD_CFOP").remove(QLatin1Char('.'))));
    ide.natOp = in.natureza.left(60);
    ide.forPag = FromLeading(Col(c, "CTE_FORPAG"), TForPag::Pago);
    // The blank case is tested first because Whole would raise on it. A filled but non-numeric
    // model still raises.
    ide.mod = Col(c, "CTE_MODELO").isEmpty() ? 57 : int(Whole(Col(c, "CTE_MODELO")));
    ide.serie = in.serie;
    ide.nCT = in.numero;
    ide.dhEmi = in.dhEmi;
    ide.tpAmb = in.producao ? TAmbiente::Producao : TAmbiente::Homologacao;
    ide.tpCTe = FromLeading(Col(c, "CTE_TPCTE"), TTpCTe::Normal);
    ide.verProc = in.versaoSistema;
    ide.cMunEnv = Col(e, "EMPRESA_CONT_COD_IBGE");
    ide.xMunEnv = Col(e, "CIDADE");
    ide.UFEnv = Col(e, "ESTADO");
    ide.modal = FromLeading(Col(c, "CTE_MODTRANSP"), TModal::Rodoviario);
    ide.tpServ = FromLeading(Col(c, "CTE_TPSERV"), TTpServ::Normal);
    ide.cMunIni = Col(c, "COD_IBGE_ORIGEM");
    ide.xMunIni = in.origemNome;
    ide.UFIni = in.origemUf;
    ide.cMunFim = Col(c, "COD_IBGE_DESTINO");
    ide.xMunFim = in.destinoNome;
    ide.UFFim = in.destinoUf;
    ide.retira = Col(c, "CTE_RETIRA") == QLatin1String("SIM");
    ide.xDetRetira = Col(c, "CTE_DETRETIRA");
    ide.toma = FromLeading(Col(c, "CTE_TOMA03"), TToma::Destinatario);

    cte.compl_.origCalc = in.origemNome;
    cte.compl_.destCalc = in.destinoNome;
    // The tax regime sentence follows the same CRT test that sets indSN below, so the two agree.
    QString obs = Col(e, "EMPRESA_OBSPROCON") + QStringLiteral(" - ") + (SimplesNacional(e) ? kSimples : kNormal);
    if (in.obsNaNota) obs += QLatin1Char('\n') + in.observacao;
    obs += QStringLiteral(" - MOT. ") + in.motoristaNome + QStringLiteral(" CPF: ") + in.motoristaCpf;
    cte.compl_.xObs = obs;

    cte.emit_ = Emitente(e);
    // Emitente fills the e-mail for both documents; the CT-e goes without it and the MDF-e keeps
    // it.
    cte.emit_.email.clear();
    cte.rem = Cliente(in.remetente, false);
    cte.dest = Cliente(in.cliente, true);

    cte.vTPrest = Num(c, "CTE_VPREST");
    cte.vRec = Num(c, "CTE_VREC");
    cte.indSN = SimplesNacional(e) ? 1 : 0;
    // A service of 1000.00 gives 114.50. The rate is also spelled out in the sentence below, so
    // both must change together.
    cte.vTotTrib = rtl::RoundCents(cte.vTPrest * 0.1145);
    cte.infAdFisco =
        QStringLiteral(
            "Lei da Transparencia: O valor aproximado de tributos incidentes sobre o preço deste servico é de R$ ") +
        rtl::FormatFloat(QStringLiteral("########0.00"), cte.vTotTrib) + QStringLiteral("(11,45%) FONTE:IBPT");

    TCteInfCTeNorm& n = cte.infCTeNorm;
    n.vCarga = Num(c, "CTE_VCARGA");
    n.proPred = Col(c, "CTE_PROD_PREDOMINANTE");
    n.xOutCat = Col(c, "CTE_OUTCAT");
    n.vCargaAverb = n.vCarga;
    // The first two characters of the unit text are its code: "01 - KG" gives "01".
    n.infQ.push_back({Col(c, "CTE_CUNID").left(2), Col(c, "CTE_TPMED"), Num(c, "CTE_QCARGA")});
    for (const char* column : {"CTE_CHAVE_REF1", "CTE_CHAVE_REF2", "CTE_CHAVE_REF3", "CTE_CHAVE_REF4"}) {
        // Reduced to digits first, so that the model is found at offset 20 even when the key was
        // stored with blanks or punctuation. Model 57 goes to infCTe and each other key to infNFe.
        const QString key = FuncoesU::OnlyDigits(Col(c, column));
        if (key.isEmpty()) continue;
        // The model digits (21 and 22) tell a CT-e from an NF-e.
        (key.mid(20, 2) == QLatin1String("57") ? n.infCTe : n.infNFe) << key;
    }
    n.RNTRC = Col(e, "RNTRC");
    return cte;
}

TMDFe MontaMdfe(const TMdfeEntrada& in)
{
    const TRow& m = in.mdfe;
    const TRow& e = in.empresa;
    // Checked before anything is built, since the towing vehicle is read without a further test
    // below.
    if (in.tracao.isEmpty()) throw rtl::Exception(QStringLiteral("Favor informar o veículo de tração do MDF-e!"));
    TMDFe mdfe;
    TMdfeIde& ide = mdfe.ide;
    ide.cUF = dfe::UFSiglaToIbge(Col(e, "ESTADO"));
    ide.tpAmb = in.producao ? TAmbiente::Producao : TAmbiente::Homologacao;
    const QString contratante = FuncoesU::OnlyDigits(Col(m, "MDFE_CNPJ_CPF_CONTRATANTE"));
    // The carrier hauls its own cargo when the contracting party has its CNPJ. Both sides are
    // compared as digits, so punctuation does not matter; an empty contracting party means a
    // service provider.
    ide.tpEmit = !contratante.isEmpty() && contratante == FuncoesU::OnlyDigits(Col(e, "CNPJ"))
                     ? TTpEmit::CargaPropria
                     : TTpEmit::PrestadorServico;
    ide.mod = Col(m, "MDFE_MODELO").isEmpty() ? 58 : int(Whole(Col(m, "MDFE_MODELO")));
    ide.serie = in.serie;
    ide.nMDF = in.numero;
    ide.cMDF = in.cMDF;
    ide.dhEmi = in.dhEmi;
    ide.verProc = in.versaoSistema;
    ide.indCarregaPosterior = in.carregamentoPosterior;
    ide.UFIni = in.carregamentoUf;
    // The last row with a state sets UFFim, so the order of the unloading rows matters.
    for (const TMdfeDescarga& d : in.descarga)
        if (!d.uf.trimmed().isEmpty()) ide.UFFim = d.uf.trimmed();
    ide.cMunCarrega = in.carregamentoCodigo;
    ide.xMunCarrega = in.carregamentoNome;

    mdfe.emit_ = Emitente(e);

    mdfe.rodo.infANTT.RNTRC = Col(e, "RNTRC");
    mdfe.rodo.CIOT = Col(e, "CIOT_NR");
    mdfe.rodo.veicTracao = Veiculo(in.tracao, true);
    mdfe.rodo.condutor.push_back({in.motoristaNome, FuncoesU::OnlyDigits(in.motoristaCpf)});
    for (const TRow& r : in.reboques) mdfe.rodo.veicReboque.push_back(Veiculo(r, false));

    // One item per distinct municipality, in row order, with the keys of every row unloading there.
    for (const TMdfeDescarga& d : in.descarga) {
        // Rows without a municipality code produce no item, and their keys are not counted in the
        // totals.
        if (d.codigo <= 0) continue;
        const QString code = QString::number(d.codigo);
        bool seen = false;
        // A code that already has an item is skipped, because the loop below has gathered all its
        // rows. For codes 10, 20, 10 this gives two items, the first with the keys of rows one and
        // three.
        for (const TInfMunDescarga& i : mdfe.infMunDescarga) seen = seen || i.cMunDescarga == code;
        if (seen) continue;
        TInfMunDescarga item;
        item.cMunDescarga = code;
        for (const TMdfeDescarga& r : in.descarga) {
            if (r.codigo != d.codigo) continue;
            // Rows that share a code normally share a name; if they differ, the last one stays.
            item.xMunDescarga = r.nome;
            const QString key = FuncoesU::OnlyDigits(r.chave);
            if (key.isEmpty()) continue;
            // Model 55 marks an NF-e and each other key is filed as a CT-e, the reverse default of
            // MontaCte.
            if (key.mid(20, 2) == QLatin1String("55")) {
                item.chNFe << key;
                // Counted together with the append, so the totals match the listed keys; each row
                // is reached once because repeated codes are skipped above.
                ++mdfe.tot.qNFe;
            } else {
                item.chCTe << key;
                ++mdfe.tot.qCTe;
            }
        }
        mdfe.infMunDescarga.push_back(item);
    }

    mdfe.tot.vCarga = Num(m, "MDFE_TOT_VCARGA");
    // Only this exact text selects kilograms; a blank or differently written unit becomes tonnes.
    mdfe.tot.cUnid = Col(m, "MDFE_TOT_CUNID") == QLatin1String("01 - KG") ? TCUnidMdfe::KG : TCUnidMdfe::TON;
    mdfe.tot.qCarga = Num(m, "MDFE_TOT_QCARGA");

    mdfe.infCpl = in.infCpl;
    mdfe.infAdFisco = SimplesNacional(e) ? kSimples : kNormal;
    mdfe.infRespTec = in.respTec;
    return mdfe;
}

} // namespace CteMdfe
