#pragma once
// The CT-e and MDF-e events (request, answer, processed event), the CT-e number-range voiding
// values, the text routines of the prints and the contingency data code of a CT-e.

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/cte_mdfe/CteMdfeModel.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace CteMdfe {

// A list of owned entries that stay where they are while the list grows.
template <class T> class TLista {
public:
    T& AddItem()
    {
        FItens.push_back(std::make_unique<T>());
        return *FItens.back();
    }
    T& NewItem() { return AddItem(); }
    T& ItemAt(int i) const { return *FItens.at(size_t(i)); }
    int Count() const { return int(FItens.size()); }
    bool empty() const { return FItens.empty(); }
    void Clear() { FItens.clear(); }

private:
    std::vector<std::unique_ptr<T>> FItens;
};

// The registration answer of one event.
struct TRetEvento {
    int cStat = 0;
    QString xMotivo, nProt, chave, verAplic;
    QDateTime dhRegEvento;
    int nSeqEvento = 0;
    dfe::TdfeTpEvento tpEvento = dfe::teNaoMapeado;
};

// ---- CT-e ---------------------------------------------------------------------------------------

struct TInfCorrecao {
    QString grupoAlterado, campoAlterado, valorAlterado;
    int nroItemAlterado = 0; // 0: not written
};

struct TDetEventoCTe {
    QString nProt, xJust, xCondUso, xObs;
    double vICMS = 0, vTPrest = 0, vCarga = 0;
    QString UFIni, UFFim;
    TLista<TInfCorrecao> infCorrecao;
    void SetCondUsoText();
};

struct TInfEventoCTe {
    QString Id; // "ID" + tpEvento + chCTe + nSeqEvento (3 digits), filled by the writer
    int cOrgao = 0;
    TAmbiente tpAmb = TAmbiente::Homologacao;
    QString CNPJ, chCTe;
    QDateTime dhEvento;
    dfe::TdfeTpEvento tpEvento = dfe::teNaoMapeado;
    int nSeqEvento = 0;
    TDetEventoCTe detEvento;

    int OrgaoCode() const;
    QString EventDescription() const;
    QString EventTypeText() const;
};

struct TEventoCTeItem {
    TInfEventoCTe infEvento;
    TRetEvento retEvento;
    QString XmlAssinado; // the signed request, kept for the processed event
};
using TInfEventoCollectionCTe = TLista<TEventoCTeItem>;

// ---- MDF-e --------------------------------------------------------------------------------------

struct TInfDocMDFe {
    QString cMunDescarga, xMunDescarga, chNFe;
};

struct TDetEventoMDFe {
    QString nProt, xJust;
    QDate dtEnc;
    int cUF = 0;
    QString cMun, xNome, CPF, cMunCarrega, xMunCarrega;
    TLista<TInfDocMDFe> infDoc;
};

struct TInfEventoMDFe {
    QString Id;
    int cOrgao = 0;
    TAmbiente tpAmb = TAmbiente::Homologacao;
    QString CNPJ, chMDFe;
    QDateTime dhEvento;
    dfe::TdfeTpEvento tpEvento = dfe::teNaoMapeado;
    int nSeqEvento = 0;
    TDetEventoMDFe detEvento;

    int OrgaoCode() const;
    QString EventDescription() const;
    QString EventTypeText() const;
};

struct TEventoMDFeItem {
    TInfEventoMDFe infEvento;
    TRetEvento retEvento;
    QString XmlAssinado;
};
using TInfEventoCollectionMDFe = TLista<TEventoMDFeItem>;

// The event request element (eventoCTe / eventoMDFe), unsigned; fills the event's Id. Raises
// rtl::Exception for an event type the layout does not carry.
QString GerarXmlEvento(TInfEventoCTe& e);
QString GerarXmlEvento(TInfEventoMDFe& e);
// procEventoCTe / procEventoMDFe: the signed request and the answer element of the service.
QString GerarProcEvento(const QString& eventoAssinado, const QString& retEvento, bool mdfe);
// The answer element of one event inside a service answer.
bool LerRetEvento(const QString& xml, TRetEvento& r);
// The event of a six-digit code of the CT-e / MDF-e layouts; teNaoMapeado when unknown.
dfe::TdfeTpEvento CteEventFromCode(const QString& codigo);
dfe::TdfeTpEvento MdfeEventFromCode(const QString& codigo);

// ---- CT-e number-range voiding --------------------------------------------------------------------

struct TRetInutCTe {
    TAmbiente tpAmb = TAmbiente::Homologacao;
    int cStat = 0;
    QString xMotivo, xJust, CNPJ, nProt, verAplic;
    int cUF = 0, ano = 0, mod = 57, serie = 0, nCTIni = 0, nCTFin = 0;
    QDateTime dhRecbto;
};

struct TinutCTe {
    QString Id; // "ID" + cUF + ano + CNPJ + mod + serie + nCTIni + nCTFin
    TAmbiente tpAmb = TAmbiente::Homologacao;
    int cUF = 0, ano = 0, mod = 57, serie = 0, nCTIni = 0, nCTFin = 0;
    QString CNPJ, xJust;
    TRetInutCTe RetInutCTe;
    void GerarId();
};
// A CT-e voiding from its XML: the request inutCTe, its answer retInutCTe, or both inside a
// procInutCTe. The request's values and the answer's are each read when present; false when
// neither is there.
bool LerXmlInutCTe(const QString& xml, TinutCTe& i);

// ---- Texts ----------------------------------------------------------------------------------------

QString CtePaymentToText(TForPag forPag);
QString CteServiceTypeToText(TTpServ tpServ);
QString CteTakerToText(TToma toma);
QString CteTypeToText(TTpCTe tpCTe);
// respSeg of the CT-e insurance: 0 sender to 5 service taker.
QString CteInsuranceResponsibleToText(int respSeg);
// respSeg of the MDF-e insurance: 1 the issuer, 2 the service taker.
QString MdfeInsuranceResponsibleToText(int respSeg);

// The 36-digit contingency data code of a CT-e printed in contingency: the service taker's state
// code ("99" abroad), the emission type, the taker's CNPJ/CPF (14), the service value in cents
// (14), ICMS and ICMS-ST flags (1 present, 2 absent), the day of issue and a modulus-11 digit.
QString ContingencyKey(const TCTe& cte);

} // namespace CteMdfe
