/*
 * Builds the distribution query and unpacks its answer into typed records. GerarXML picks one of
 * three queries according to the fields that are filled. LerXml reads the answer's header, takes
 * the docZip entries in turn through Base64 and gzip under two size limits, and hands the text to
 * LerDocumento, which recognises the kind of document by its group name and fills the matching
 * part of the item. FtpDFe, such as NFe or CTe, supplies part of the tag names there. The caller
 * loads Leitor.Arquivo before calling LerXml.
 */
#include "fiscal/nfe/messages/dfeDistDFeInt.h"

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdCompress.h"
#include "platform/rvd/RvdUtil.h"

#include <algorithm>
#include <exception>

namespace nfe {

using namespace dfe;

namespace {

// Goes before each group cut out of a document, because the cut leaves the original prolog behind
// and the item's XML is kept as a document of its own.
const QString kDeclaracaoDist = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// A sequence number as its integer value (0 when not a number) in 15 digits.
QString NSU15(const QString& s)
{
    // Text that is empty, not numeric, negative or too large for 64 bits becomes zero, so the
    // query starts from the beginning instead of failing. For example " 57 " gives 000000000000057
    // and "abc" gives fifteen zeros.
    bool ok = false;
    const qlonglong v = s.trimmed().toLongLong(&ok);
    return ZeroPadInt(ok && v > 0 ? v : 0, 15);
}

} // namespace

TDistDFeInt::TDistDFeInt(const QString& AVersao, const QString& ANamespace, const QString& AtagGrupoMsg,
                         const QString& AtagconsChDFe, const QString& AtagchDFe, bool AGerarcUFAutor)
    : FVersao(AVersao), FNamespace(ANamespace), FtagGrupoMsg(AtagGrupoMsg), FtagconsChDFe(AtagconsChDFe),
      FtagchDFe(AtagchDFe), FGerarcUFAutor(AGerarcUFAutor)
{
}

// The first filled field decides the query: NSU asks for one specific number, otherwise Chave asks
// for one document, otherwise ultNSU asks for what follows the last number received. With both NSU
// and Chave filled, Chave is ignored. The XML is built to the end even when there are alerts; the
// result is false if there was at least one.
bool TDistDFeInt::GerarXML()
{
    // Both are emptied so that the object can be used for query after query: old text would stay
    // in front of the new message and an old alert would make a good query return false.
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML.clear();
    // The outer group is optional; an empty tag leaves distDFeInt as the root, and the closing
    // test at the end has to mirror this one.
    if (!FtagGrupoMsg.isEmpty()) Gerador.wGrupo(FtagGrupoMsg);
    // FNamespace goes into the opening tag as it stands, so it must hold the complete xmlns
    // attribute and not just the address. The closing tag further down carries the bare name.
    Gerador.wGrupo(QStringLiteral("distDFeInt ") + FNamespace + QStringLiteral(" versao=\"") + FVersao +
                   QLatin1Char('"'));
    Gerador.wCampo(tcStr, QStringLiteral("A03"), QStringLiteral("tpAmb"), 1, 1, 1, EnvironmentToCode(tpAmb),
                   QStringLiteral("Identificação do Ambiente"));
    // Whether the author's state is sent is fixed in the constructor, not deduced from cUFAutor,
    // so a zero there does not by itself leave the field out.
    if (FGerarcUFAutor)
        Gerador.wCampo(tcInt, QStringLiteral("A04"), QStringLiteral("cUFAutor"), 2, 2, 0, cUFAutor,
                       QStringLiteral("Sigla da UF"));
    Gerador.wCampoCNPJCPF(QStringLiteral("A05"), QStringLiteral("A06"), CNPJCPF);
    if (!NSU.isEmpty()) {
        Gerador.wGrupo(QStringLiteral("consNSU"));
        Gerador.wCampo(tcStr, QStringLiteral("A10"), QStringLiteral("NSU"), 1, 15, 1, NSU15(NSU),
                       QStringLiteral("NSU específico"));
        Gerador.wGrupo(QStringLiteral("/consNSU"));
    } else if (!Chave.isEmpty()) {
        Gerador.wGrupo(FtagconsChDFe);
        Gerador.wCampo(tcStr, QStringLiteral("A12"), FtagchDFe, 44, 44, 1, Chave, QStringLiteral("Chave do DFe"));
        // An invalid key is still written; the alert only makes the method return false, which
        // leaves the caller to decide whether to send.
        if (!IsValidDfeAccessKey(Chave))
            Gerador.wAlerta(QStringLiteral("A12"), FtagchDFe, QStringLiteral("Chave do DFe"),
                            QStringLiteral("Chave do DFe inválida"));
        Gerador.wGrupo(QLatin1Char('/') + FtagconsChDFe);
    } else {
        // Also the path of a first query: with ultNSU empty, fifteen zeros are sent.
        Gerador.wGrupo(QStringLiteral("distNSU"));
        Gerador.wCampo(tcStr, QStringLiteral("A08"), QStringLiteral("ultNSU"), 1, 15, 1, NSU15(ultNSU),
                       QStringLiteral("Último NSU recebido pela Empresa"));
        Gerador.wGrupo(QStringLiteral("/distNSU"));
    }
    Gerador.wGrupo(QStringLiteral("/distDFeInt"));
    if (!FtagGrupoMsg.isEmpty()) Gerador.wGrupo(QLatin1Char('/') + FtagGrupoMsg);
    return Gerador.ListaDeAlertas.isEmpty();
}

// Returns false only when the text has no retDistDFeInt group; trouble inside an item is raised as
// an exception. Items are appended one at a time after they are fully read, so when item 3 fails,
// docZip still holds items 1 and 2. A caller that catches the exception must not take that list
// for the whole answer.
bool TRetDistDFeInt::LerXml()
{
    TLeitor& l = Leitor;
    // The raw answer is kept before anything is checked, so it is available for a log even when
    // the method returns false.
    XML = l.Arquivo;
    l.Grupo = l.Arquivo;
    try {
        if (l.rExtrai(1, QStringLiteral("retDistDFeInt")).isEmpty()) return false;
        bool ok = false;
        versao = l.rAtributo(QStringLiteral("versao="), QStringLiteral("retDistDFeInt"));
        tpAmb = CodeToEnvironment(ok, l.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
        verAplic = l.rCampo(tcStr, QStringLiteral("verAplic")).toString();
        cStat = l.rCampo(tcInt, QStringLiteral("cStat")).toInt();
        xMotivo = l.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
        dhResp = l.rCampo(tcDatHor, QStringLiteral("dhResp")).toDouble();
        ultNSU = l.rCampo(tcStr, QStringLiteral("ultNSU")).toString();
        maxNSU = l.rCampo(tcStr, QStringLiteral("maxNSU")).toString();

        // A second answer read with the same object must not be added to the items of the first.
        docZip.clear();
        // Running total of unpacked bytes over all the items of this answer, compared with
        // TamanhoMaximoTotal.
        qint64 descompactado = 0;
        // Items are counted from 1, and the first number that yields nothing ends the list.
        for (int i = 1;; ++i) {
            const QString zip = l.rExtrai(2, QStringLiteral("docZip"), QString(), i);
            if (zip.isEmpty()) break;
            auto item = std::make_unique<TdocZipCollectionItem>();
            item->NSU = l.rAtributo(QStringLiteral("NSU="), QStringLiteral("docZip"));
            item->schema = SchemaNameToSchema(l.rAtributo(QStringLiteral("schema="), QStringLiteral("docZip")));
            // The content lies between the end of the opening tag and the closing tag. In <docZip
            // NSU="1">H4s=</docZip> the bracket is at 15 and the closing tag at 20, so 4
            // characters are taken from position 16. Without a closing tag the content is left
            // empty.
            const qsizetype abre = zip.indexOf(QLatin1Char('>'));
            const qsizetype fecha = zip.indexOf(QStringLiteral("</docZip"));
            item->InfZip = abre >= 0 && fecha > abre ? zip.mid(abre + 1, fecha - abre - 1).trimmed() : QString();

            bool b64 = false;
            const QByteArray compactado = rvd::DecodeBase64(item->InfZip, &b64);
            bool gz = false;
            QString erro;
            // Each item within its own cap and within what is left of the answer's.
            const qint64 restante = TamanhoMaximoTotal - descompactado;
            // The limit is passed to the decompressor, so that a small item that would expand
            // enormously can be stopped while it is unpacked rather than measured afterwards. With
            // the default limits, after 50 MB have been unpacked, the next item may take 14 MB,
            // not 20.
            const QByteArray documento =
                b64 ? rvd::GZipDecompress(compactado, &gz, &erro, std::min(TamanhoMaximo, restante)) : QByteArray();
            if (!b64) erro = QStringLiteral("conteúdo Base64 inválido");
            // Separates an item that is too big by itself from an answer that is too big as a
            // whole. Only when the rest of the total was the tighter limit does the message advise
            // asking for smaller parts. The test relies on the opening words of the decompressor's
            // error text; if those words change, the general message below is raised instead.
            if (b64 && !gz && restante < TamanhoMaximo &&
                erro.startsWith(QStringLiteral("Conteúdo descompactado passa")))
                throw rtl::Exception(
                    QStringLiteral("A resposta da distribuição passa de %1 descompactada no documento NSU %2; "
                                   "consulte-a novamente em partes menores.")
                        .arg(TamanhoMaximoTotal >= 1024 * 1024
                                 ? QStringLiteral("%1 MB").arg(TamanhoMaximoTotal / (1024 * 1024))
                                 : QStringLiteral("%1 bytes").arg(TamanhoMaximoTotal),
                             item->NSU));
            if (!b64 || !gz)
                throw rtl::Exception(QStringLiteral("Documento NSU ") + item->NSU +
                                     QStringLiteral(" da distribuição não pôde ser lido: ") + erro);
            // Added only after a successful decompression and counted in bytes, before the text is
            // turned into UTF-16 and changes size.
            descompactado += documento.size();
            LerDocumento(*item, QString::fromUtf8(documento));
            docZip.push_back(std::move(item));
        }
        return true;
    } catch (const rtl::Exception& e) {
        // Both handlers end in rtl::Exception, so callers have a single type to catch; the text of
        // standard exceptions is converted from the local 8-bit encoding.
        throw rtl::Exception(e.Message());
    } catch (const std::exception& e) {
        throw rtl::Exception(QString::fromLocal8Bit(e.what()));
    }
}

// Tries the possible groups in turn: summary of a document, summary of an event, full document
// with protocol, full event with its answer. For FtpDFe equal to NFe these are resNFe, resEvento,
// nfeProc and procEventoNFe. A text that matches none of them leaves item.XML empty and the
// records at their initial values, and raises nothing, so an empty XML is the sign of an
// unrecognised document.
void TRetDistDFeInt::LerDocumento(TdocZipCollectionItem& item, const QString& documento)
{
    // A reader of its own, because LerXml is still stepping through the docZip entries with the
    // member Leitor.
    TLeitor l;
    l.Arquivo = documento;
    l.Grupo = documento;
    bool ok = false;
    // The wrapper of a full document starts in lower case, as in nfeProc, cteProc and mdfeProc,
    // while the other group names use FtpDFe as it is.
    const QString tipoMin = FtpDFe.toLower();
    QString grupo;

    if (!(grupo = l.rExtrai(1, QStringLiteral("res") + FtpDFe)).isEmpty()) {
        item.XML = kDeclaracaoDist + grupo;
        TresDFe& r = item.resDFe;
        r.chDFe = l.rCampo(tcStr, QStringLiteral("ch") + FtpDFe).toString();
        r.CNPJCPF = l.rCampoCNPJCPF();
        r.xNome = l.rCampo(tcStr, QStringLiteral("xNome")).toString();
        r.IE = l.rCampo(tcStr, QStringLiteral("IE")).toString();
        r.dhEmi = l.rCampo(tcDatHor, QStringLiteral("dhEmi")).toDouble();
        r.tpNF = CodeToOperationType(ok, l.rCampo(tcStr, QStringLiteral("tpNF")).toString());
        r.vNF = l.rCampo(tcDe2, QStringLiteral("vNF")).toDouble();
        r.digVal = l.rCampo(tcStr, QStringLiteral("digVal")).toString();
        r.dhRecbto = l.rCampo(tcDatHor, QStringLiteral("dhRecbto")).toDouble();
        r.nProt = l.rCampo(tcStr, QStringLiteral("nProt")).toString();
        r.cSitDFe = CodeToNFeSituation(ok, l.rCampo(tcStr, QStringLiteral("cSit") + FtpDFe).toString());
        return;
    }
    if (!(grupo = l.rExtrai(1, QStringLiteral("resEvento"))).isEmpty()) {
        item.XML = kDeclaracaoDist + grupo;
        TresEvento& r = item.resEvento;
        r.cOrgao = l.rCampo(tcInt, QStringLiteral("cOrgao")).toInt();
        r.CNPJCPF = l.rCampoCNPJCPF();
        r.chDFe = l.rCampo(tcStr, QStringLiteral("ch") + FtpDFe).toString();
        r.dhEvento = l.rCampo(tcDatHor, QStringLiteral("dhEvento")).toDouble();
        r.tpEvento = CodeToEventTypeByDfe(ok, l.rCampo(tcStr, QStringLiteral("tpEvento")).toString(), FtpDFe);
        r.nSeqEvento = l.rCampo(tcInt, QStringLiteral("nSeqEvento")).toInt();
        r.xEvento = l.rCampo(tcStr, QStringLiteral("xEvento")).toString();
        r.dhRecbto = l.rCampo(tcDatHor, QStringLiteral("dhRecbto")).toDouble();
        r.nProt = l.rCampo(tcStr, QStringLiteral("nProt")).toString();
        return;
    }
    grupo = l.rExtrai(1, tipoMin + QStringLiteral("Proc"));
    // Second spelling of the wrapper, such as cteOSProc, tried only when the plain one is absent.
    if (grupo.isEmpty()) grupo = l.rExtrai(1, tipoMin + QStringLiteral("OSProc"));
    if (!grupo.isEmpty()) {
        item.XML = kDeclaracaoDist + grupo;
        TresDFe& r = item.resDFe;
        const QString marca = QStringLiteral("Id=\"") + FtpDFe;
        // The access key is taken from the Id attribute, where it follows the document kind. For
        // NFe the searched text Id="NFe has 7 characters, so a match at 100 gives the 44
        // characters from 107 on. The first match in the whole document counts.
        const qsizetype p = documento.indexOf(marca);
        if (p >= 0) r.chDFe = documento.mid(p + marca.size(), 44);
        // The CT-e group is spelled infCte, with a lower-case te, and XML names are
        // case-sensitive; joining inf and FtpDFe would look for infCTe and find nothing.
        const QString inf = FtpDFe == QStringLiteral("CTe") ? QStringLiteral("infCte") : QStringLiteral("inf") + FtpDFe;
        if (!l.rExtrai(2, inf).isEmpty()) {
            // Extracting a group replaces l.Grupo with that group. The full block is therefore
            // kept here and put back before emit, ide, total and vPrest are looked up, as they
            // stand side by side and not inside one another.
            const QString infTexto = l.Grupo;
            if (!l.rExtrai(3, QStringLiteral("emit")).isEmpty()) {
                r.CNPJCPF = l.rCampoCNPJCPF();
                r.xNome = l.rCampo(tcStr, QStringLiteral("xNome")).toString();
                r.IE = l.rCampo(tcStr, QStringLiteral("IE")).toString();
            }
            l.Grupo = infTexto;
            if (!l.rExtrai(3, QStringLiteral("ide")).isEmpty()) {
                r.dhEmi = l.rCampo(tcDatHor, QStringLiteral("dhEmi")).toDouble();
                // Layouts with only a date use dEmi; it is consulted when no date with time was
                // found.
                if (r.dhEmi == 0) r.dhEmi = l.rCampo(tcDat, QStringLiteral("dEmi")).toDouble();
                r.tpNF = CodeToOperationType(ok, l.rCampo(tcStr, QStringLiteral("tpNF")).toString());
            }
            l.Grupo = infTexto;
            if (!l.rExtrai(3, QStringLiteral("total")).isEmpty())
                r.vNF = l.rCampo(tcDe2, QStringLiteral("vNF")).toDouble();
            l.Grupo = infTexto;
            // A CT-e has no vNF and states its value in vPrest. The condition keeps a value
            // already read from total; a document worth zero also passes here and stays at zero if
            // it has no vPrest.
            if (r.vNF == 0 && !l.rExtrai(3, QStringLiteral("vPrest")).isEmpty())
                r.vNF = l.rCampo(tcDe2, QStringLiteral("vTPrest")).toDouble();
        }
        // The protocol stands outside the block just read, so the search starts again from the
        // complete document.
        l.Grupo = documento;
        if (!l.rExtrai(1, QStringLiteral("infProt")).isEmpty()) {
            r.digVal = l.rCampo(tcStr, QStringLiteral("digVal")).toString();
            r.dhRecbto = l.rCampo(tcDatHor, QStringLiteral("dhRecbto")).toDouble();
            r.nProt = l.rCampo(tcStr, QStringLiteral("nProt")).toString();
            // Turns the protocol's status into the situation that a summary states directly. A
            // code not listed here, or a missing one, leaves cSitDFe as initialised, which is
            // snAutorizado.
            switch (l.rCampo(tcInt, QStringLiteral("cStat")).toInt()) {
            case 100: r.cSitDFe = snAutorizado; break;
            case 101: r.cSitDFe = snCancelado; break;
            case 110: r.cSitDFe = snDenegado; break;
            case 132: r.cSitDFe = snEncerrado; break;
            default: break;
            }
        }
        return;
    }
    // The event as sent and the authority's answer are in the same document and go to different
    // records: infEvento fills e itself and retEvento fills e.RetinfEvento. Several tags occur in
    // both, so each half is read from its own group.
    if (!(grupo = l.rExtrai(1, QStringLiteral("procEvento") + FtpDFe)).isEmpty()) {
        item.XML = kDeclaracaoDist + grupo;
        TprocEvento& e = item.procEvento;
        if (!l.rExtrai(2, QStringLiteral("infEvento")).isEmpty()) {
            e.Id = l.rAtributo(QStringLiteral("Id="), QStringLiteral("infEvento"));
            e.cOrgao = l.rCampo(tcInt, QStringLiteral("cOrgao")).toInt();
            e.tpAmb = CodeToEnvironment(ok, l.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
            e.CNPJ = l.rCampo(tcStr, QStringLiteral("CNPJ")).toString();
            e.chDFe = l.rCampo(tcStr, QStringLiteral("ch") + FtpDFe).toString();
            e.dhEvento = l.rCampo(tcDatHor, QStringLiteral("dhEvento")).toDouble();
            e.tpEvento = CodeToEventTypeByDfe(ok, l.rCampo(tcStr, QStringLiteral("tpEvento")).toString(), FtpDFe);
            e.nSeqEvento = l.rCampo(tcInt, QStringLiteral("nSeqEvento")).toInt();
            e.verEvento = l.rCampo(tcStr, QStringLiteral("verEvento")).toString();
            if (!l.rExtrai(3, QStringLiteral("detEvento")).isEmpty()) {
                TprocEvento_DetEvento& d = e.detEvento;
                // Kept for the same reason as infTexto above: reading the CTe group narrows
                // l.Grupo, and emit has to be looked up in the whole detEvento.
                const QString detTexto = l.Grupo;
                d.versao = l.rAtributo(QStringLiteral("versao="), QStringLiteral("detEvento"));
                d.nProt = l.rCampo(tcStr, QStringLiteral("nProt")).toString();
                d.xJust = l.rCampo(tcStr, QStringLiteral("xJust")).toString();
                d.xCorrecao = l.rCampo(tcStr, QStringLiteral("xCorrecao")).toString();
                d.descEvento = l.rCampo(tcStr, QStringLiteral("descEvento")).toString();
                d.tpAutor = l.rCampo(tcInt, QStringLiteral("tpAutor")).toInt();
                d.verAplic = l.rCampo(tcStr, QStringLiteral("verAplic")).toString();
                if (!l.rExtrai(4, QStringLiteral("CTe")).isEmpty()) {
                    d.CTe.chCTe = l.rCampo(tcStr, QStringLiteral("chCTe")).toString();
                    d.CTe.modal = CodeToTransportModal(ok, l.rCampo(tcStr, QStringLiteral("modal")).toString());
                    d.CTe.dhEmi = l.rCampo(tcDatHor, QStringLiteral("dhEmi")).toDouble();
                    d.CTe.nProt = l.rCampo(tcStr, QStringLiteral("nProt")).toString();
                    d.CTe.dhRecbto = l.rCampo(tcDatHor, QStringLiteral("dhRecbto")).toDouble();
                }
                l.Grupo = detTexto;
                if (!l.rExtrai(4, QStringLiteral("emit")).isEmpty()) {
                    d.Emit.CNPJ = l.rCampo(tcStr, QStringLiteral("CNPJ")).toString();
                    d.Emit.IE = l.rCampo(tcStr, QStringLiteral("IE")).toString();
                    d.Emit.xNome = l.rCampo(tcStr, QStringLiteral("xNome")).toString();
                }
            }
        }
        // A separate reader runs this counted search over the whole document, leaving the position
        // of l alone. An event without itensAverbados ends the loop at once with an empty list.
        TLeitor itens;
        itens.Arquivo = documento;
        for (int i = 1;; ++i) {
            if (itens.rExtrai(1, QStringLiteral("itensAverbados"), QString(), i).isEmpty()) break;
            auto a = std::make_unique<TitensAverbadosCollectionItem>();
            a->dhEmbarque = itens.rCampo(tcDatHor, QStringLiteral("dhEmbarque")).toDouble();
            a->dhAverbacao = itens.rCampo(tcDatHor, QStringLiteral("dhAverbacao")).toDouble();
            a->nDue = itens.rCampo(tcStr, QStringLiteral("nDue")).toString();
            a->nItem = itens.rCampo(tcStr, QStringLiteral("nItem")).toString();
            a->nItemDue = itens.rCampo(tcStr, QStringLiteral("nItemDue")).toString();
            a->qItem = itens.rCampo(tcDe4, QStringLiteral("qItem")).toDouble();
            a->motAlteracao = itens.rCampo(tcInt, QStringLiteral("motAlteracao")).toInt();
            e.detEvento.itensAverbados.push_back(std::move(a));
        }
        l.Grupo = documento;
        QString ret = l.rExtrai(2, QStringLiteral("retEvento"));
        // Some kinds carry their name in the answer's tag as well, such as retEventoCTe; the plain
        // name is tried first.
        if (ret.isEmpty()) ret = l.rExtrai(2, QStringLiteral("retEvento") + FtpDFe);
        if (!ret.isEmpty()) {
            TprocEvento_RetInfEvento& r = e.RetinfEvento;
            r.Id = l.rAtributo(QStringLiteral("Id="), QStringLiteral("infEvento"));
            r.tpAmb = CodeToEnvironment(ok, l.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
            r.verAplic = l.rCampo(tcStr, QStringLiteral("verAplic")).toString();
            r.cOrgao = l.rCampo(tcInt, QStringLiteral("cOrgao")).toInt();
            r.cStat = l.rCampo(tcInt, QStringLiteral("cStat")).toInt();
            r.xMotivo = l.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
            r.chDFe = l.rCampo(tcStr, QStringLiteral("ch") + FtpDFe).toString();
            r.tpEvento = CodeToEventTypeByDfe(ok, l.rCampo(tcStr, QStringLiteral("tpEvento")).toString(), FtpDFe);
            r.xEvento = l.rCampo(tcStr, QStringLiteral("xEvento")).toString();
            r.nSeqEvento = l.rCampo(tcInt, QStringLiteral("nSeqEvento")).toInt();
            r.CNPJDest = l.rCampo(tcStr, QStringLiteral("CNPJDest")).toString();
            r.dhRegEvento = l.rCampo(tcDatHor, QStringLiteral("dhRegEvento")).toDouble();
            r.nProt = l.rCampo(tcStr, QStringLiteral("nProt")).toString();
        }
    }
}

} // namespace nfe
