/*
 * Writes the request to void a range of invoice numbers and reads a saved voiding back together
 * with the authority's answer. GerarXML derives the ID from the request fields, writes the tags in
 * a fixed order and records problems as alerts while it goes on writing. LerXML hands a file's
 * text to LerXMLFromString, which fills the request and signature, then runs a temporary
 * TRetInutNFe over the same text and copies its fields into FRetInutNFe. Both readers select a
 * group before taking fields from it, so the order of the extractions matters.
 */
#include "fiscal/nfe/messages/dfeInutNFe.h"

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/core/xml/dfeConsts.h"

#include <exception>

namespace nfe {

using namespace dfe;

namespace {

// Compares against the ASCII digits, so other Unicode digits, which QChar::isDigit would accept,
// are dropped too. "12.345.678/0001-95" becomes "12345678000195", and a text without digits gives
// an empty string.
QString InutSoDigitos(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
    return r;
}

} // namespace

// True means that a group to read was found, not that the voiding was accepted; cStat and xMotivo
// tell that. On false, fields assigned before the failure keep their new values.
bool TRetInutNFe::LerXml()
{
    try {
        TLeitor& l = Leitor;
        l.Grupo = l.Arquivo;
        // The Id belongs to the request, so it is taken only when the text also holds inutNFe.
        if (!l.rExtrai(1, QStringLiteral("inutNFe")).isEmpty())
            Id = l.rAtributo(QStringLiteral("Id="), QStringLiteral("infInut"));
        // retInutNFe is tried first because a saved voiding has an infInut in the request as well;
        // infInut alone is the fallback.
        QString grupo = l.rExtrai(1, QStringLiteral("retInutNFe"));
        if (grupo.isEmpty()) grupo = l.rExtrai(1, QStringLiteral("infInut"));
        if (grupo.isEmpty()) return false;
        bool ok = false;
        versao = l.rAtributo(QStringLiteral("versao="));
        tpAmb = CodeToEnvironment(ok, l.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
        verAplic = l.rCampo(tcStr, QStringLiteral("verAplic")).toString();
        cStat = l.rCampo(tcInt, QStringLiteral("cStat")).toInt();
        xMotivo = l.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
        cUF = l.rCampo(tcInt, QStringLiteral("cUF")).toInt();
        ano = l.rCampo(tcInt, QStringLiteral("ano")).toInt();
        CNPJ = l.rCampo(tcStr, QStringLiteral("CNPJ")).toString();
        Modelo = l.rCampo(tcInt, QStringLiteral("mod")).toInt();
        Serie = l.rCampo(tcInt, QStringLiteral("serie")).toInt();
        nNFIni = l.rCampo(tcInt, QStringLiteral("nNFIni")).toInt();
        nNFFin = l.rCampo(tcInt, QStringLiteral("nNFFin")).toInt();
        dhRecbto = l.rCampo(tcDatHor, QStringLiteral("dhRecbto")).toDouble();
        nProt = l.rCampo(tcStr, QStringLiteral("nProt")).toString();
        // Read last, because this extraction moves the reader away from the group that supplied
        // the fields above.
        if (!l.rExtrai(1, QStringLiteral("infInut")).isEmpty())
            xJust = l.rCampo(tcStr, QStringLiteral("xJust")).toString();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Copying field by field lets the destination keep its own reader. A field added to the class must
// be added here too, or TinutNFe will not receive it after a read.
void TRetInutNFe::CopiarCampos(const TRetInutNFe& o)
{
    Id = o.Id;
    tpAmb = o.tpAmb;
    verAplic = o.verAplic;
    cStat = o.cStat;
    xMotivo = o.xMotivo;
    xJust = o.xJust;
    cUF = o.cUF;
    ano = o.ano;
    CNPJ = o.CNPJ;
    Modelo = o.Modelo;
    Serie = o.Serie;
    nNFIni = o.nNFIni;
    nNFFin = o.nNFFin;
    dhRecbto = o.dhRecbto;
    nProt = o.nProt;
}

// The answer object exists from construction on, which is why RetInutNFe() can dereference the
// pointer without a test.
TinutNFe::TinutNFe() : FRetInutNFe(std::make_unique<TRetInutNFe>()) {}

// An alert does not stop the writing, so the text is complete even when the result is false. ID is
// rebuilt on each call, and signature.URI has to be set beforehand for a signature to be written.
bool TinutNFe::GerarXML()
{
    const QString cnpj = InutSoDigitos(CNPJ);
    // The widths add up to 43: prefix 2, state 2, year 2, CNPJ 14, model 2, series 3 and two
    // numbers of 9. State 35, year 2024, model 55, series 1 and numbers 10 to 12 give "ID3524",
    // the CNPJ digits, then "55001000000010000000012".
    ID = QStringLiteral("ID") + ZeroPadInt(cUF, 2) + ZeroPadInt(ano, 4).mid(2, 2) + cnpj + ZeroPadInt(modelo, 2) +
         ZeroPadInt(serie, 3) + ZeroPadInt(nNFIni, 9) + ZeroPadInt(nNFFin, 9);

    // The generator is a member that outlives the call; without these resets a second write would
    // still hold the earlier text and alerts.
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML.clear();
    Gerador.wGrupo(QStringLiteral("inutNFe xmlns=\"") + NAME_SPACE_NFE + QStringLiteral("\" versao=\"") + Versao +
                   QLatin1Char('"'));
    Gerador.wGrupo(QStringLiteral("infInut Id=\"") + ID + QLatin1Char('"'));
    // The numeric parts are padded, so a short ID points to the CNPJ: 11 digits instead of 14 give
    // 40 characters.
    if (ID.size() < 43)
        Gerador.wAlerta(QStringLiteral("DP04"), QStringLiteral("ID"), QString(),
                        QStringLiteral("ID de inutilização inválido"));
    Gerador.wCampo(tcStr, QStringLiteral("DP05"), QStringLiteral("tpAmb"), 1, 1, 1, EnvironmentToCode(tpAmb),
                   QStringLiteral("Identificação do Ambiente"));
    Gerador.wCampo(tcStr, QStringLiteral("DP06"), QStringLiteral("xServ"), 10, 10, 1, QStringLiteral("INUTILIZAR"),
                   QStringLiteral("Descrição do serviço"));
    Gerador.wCampo(tcInt, QStringLiteral("DP07"), QStringLiteral("cUF"), 2, 2, 1, cUF,
                   QStringLiteral("Código do UF (Unidade da Federação)"));
    if (!IsValidUFCode(cUF))
        Gerador.wAlerta(QStringLiteral("DP07"), QStringLiteral("cUF"),
                        QStringLiteral("Código do UF (Unidade da Federação)"), QStringLiteral("Conteúdo inválido"));
    // Takes a full or a two-digit year: 2024 is written as 24 and 24 stays 24, matching the two
    // digits used in the ID.
    Gerador.wCampo(tcInt, QStringLiteral("DP08"), QStringLiteral("ano"), 2, 2, 1, ano > 2000 ? ano - 2000 : ano,
                   QStringLiteral("Ano"));
    // Uses the same digits-only text as the ID, so the two agree however CNPJ was typed; the
    // member itself is left unchanged.
    Gerador.wCampo(tcEsp, QStringLiteral("DP09"), QStringLiteral("CNPJ"), 14, 14, 1, cnpj, QStringLiteral("CNPJ(MF)"));
    if (!IsValidCnpj(cnpj))
        Gerador.wAlerta(QStringLiteral("DP09"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"),
                        QStringLiteral("Conteúdo inválido"));
    Gerador.wCampo(tcInt, QStringLiteral("DP10"), QStringLiteral("mod"), 2, 2, 1, modelo, QStringLiteral("Modelo"));
    Gerador.wCampo(tcInt, QStringLiteral("DP11"), QStringLiteral("serie"), 1, 3, 1, serie,
                   QStringLiteral("Série do Documento Fiscal"));
    Gerador.wCampo(tcInt, QStringLiteral("DP12"), QStringLiteral("nNFIni"), 1, 9, 1, nNFIni,
                   QStringLiteral("Numero inicial"));
    Gerador.wCampo(tcInt, QStringLiteral("DP13"), QStringLiteral("nNFFin"), 1, 9, 1, nNFFin,
                   QStringLiteral("Numero final"));
    // Equal numbers pass and void a single number: 10 to 10 is accepted, 10 to 9 raises the alert.
    if (nNFFin < nNFIni)
        Gerador.wAlerta(QStringLiteral("DP13"), QStringLiteral("nNFFin"), QStringLiteral("Numero final"),
                        QStringLiteral("O numero final não pode ser menor que o inicial"));
    Gerador.wCampo(tcStr, QStringLiteral("DP14"), QStringLiteral("xJust"), 15, 255, 1,
                   NormalizeXmlText(xJust, Gerador.Opcoes.RetirarEspacos, Gerador.Opcoes.RetirarAcentos),
                   QStringLiteral("Justificativa"), false);
    Gerador.wGrupo(QStringLiteral("/infInut"));
    // An empty URI means an unsigned request. The signature goes after infInut is closed and
    // before inutNFe is closed, as a sibling of the group it refers to.
    if (!signature.URI.isEmpty()) {
        // A fresh generator each write, as the NF-e writer does (alerts and level path would pile up).
        signature.Gerador = dfe::TGerador();
        signature.Gerador.Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
        signature.GerarXML();
        Gerador.ArquivoFormatoXML += signature.Gerador.ArquivoFormatoXML;
    }
    Gerador.wGrupo(QStringLiteral("/inutNFe"));
    return Gerador.ListaDeAlertas.isEmpty();
}

bool TinutNFe::LerXML(const QString& CaminhoArquivo)
{
    TLeitor arquivo;
    arquivo.CarregarArquivo(CaminhoArquivo);
    return LerXMLFromString(arquivo.Arquivo);
}

// The result is that of reading the answer, not the request. A group that is absent from the text
// leaves its fields as they were.
bool TinutNFe::LerXMLFromString(const QString& AXML)
{
    TLeitor& l = Leitor;
    l.Arquivo = AXML;
    l.Grupo = AXML;
    bool ok = false;
    if (!l.rExtrai(1, QStringLiteral("infInut")).isEmpty()) {
        ID = l.rAtributo(QStringLiteral("Id="), QStringLiteral("infInut"));
        // versao sits on the outer inutNFe tag, outside infInut, so the search goes back to the
        // whole text.
        l.Grupo = l.Arquivo;
        Versao = l.rAtributo(QStringLiteral("versao="), QStringLiteral("<inutNFe"));
        // Selects infInut again after that detour; tags such as tpAmb and cUF occur in the answer
        // too and must come from the request here.
        l.rExtrai(1, QStringLiteral("infInut"));
        tpAmb = CodeToEnvironment(ok, l.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
        cUF = l.rCampo(tcInt, QStringLiteral("cUF")).toInt();
        ano = l.rCampo(tcInt, QStringLiteral("ano")).toInt();
        CNPJ = l.rCampo(tcStr, QStringLiteral("CNPJ")).toString();
        modelo = l.rCampo(tcInt, QStringLiteral("mod")).toInt();
        serie = l.rCampo(tcInt, QStringLiteral("serie")).toInt();
        nNFIni = l.rCampo(tcInt, QStringLiteral("nNFIni")).toInt();
        nNFFin = l.rCampo(tcInt, QStringLiteral("nNFFin")).toInt();
        xJust = l.rCampo(tcStr, QStringLiteral("xJust")).toString();
    }
    // The signature values are only stored; they are not checked against the content.
    if (!l.rExtrai(1, QStringLiteral("Signature")).isEmpty()) {
        signature.URI = l.rAtributo(QStringLiteral("URI="), QStringLiteral("Reference"));
        signature.DigestValue = l.rCampo(tcStr, QStringLiteral("DigestValue")).toString();
        signature.SignatureValue = l.rCampo(tcStr, QStringLiteral("SignatureValue")).toString();
        signature.X509Certificate = l.rCampo(tcStr, QStringLiteral("X509Certificate")).toString();
    }
    // A separate object with its own reader parses the answer, so the stored one changes only once
    // that read has ended.
    TRetInutNFe ret;
    ret.Leitor.Arquivo = AXML;
    const bool resultado = ret.LerXml();
    if (ID.isEmpty()) {
        ID = ret.Id;
        tpAmb = ret.tpAmb;
    }
    // Copies into the existing object, so references obtained earlier from RetInutNFe() stay
    // valid.
    FRetInutNFe->CopiarCampos(ret);
    return resultado;
}

} // namespace nfe
