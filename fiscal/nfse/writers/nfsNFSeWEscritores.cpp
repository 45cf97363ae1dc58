// The table of the layouts' writers, kept apart from the base so that no writer includes a unit
// that knows them all.
#include "fiscal/nfse/writers/nfsNFSeW.h"
#include "fiscal/nfse/writers/nfsNFSeW_ABRASFv1.h"
#include "fiscal/nfse/writers/nfsNFSeW_ABRASFv2.h"
#include "fiscal/nfse/writers/nfsNFSeW_Agili.h"
#include "fiscal/nfse/writers/nfsNFSeW_AssessorPublico.h"
#include "fiscal/nfse/writers/nfsNFSeW_CONAM.h"
#include "fiscal/nfse/writers/nfsNFSeW_EGoverneISS.h"
#include "fiscal/nfse/writers/nfsNFSeW_EL.h"
#include "fiscal/nfse/writers/nfsNFSeW_Equiplano.h"
#include "fiscal/nfse/writers/nfsNFSeW_Giap.h"
#include "fiscal/nfse/writers/nfsNFSeW_Governa.h"
#include "fiscal/nfse/writers/nfsNFSeW_IPM.h"
#include "fiscal/nfse/writers/nfsNFSeW_ISSDSF.h"
#include "fiscal/nfse/writers/nfsNFSeW_Infisc.h"
#include "fiscal/nfse/writers/nfsNFSeW_Lencois.h"
#include "fiscal/nfse/writers/nfsNFSeW_SMARAPD.h"
#include "fiscal/nfse/writers/nfsNFSeW_SP.h"
#include "fiscal/nfse/writers/nfsNFSeW_WebFisco.h"

namespace nfse {

namespace {

// The writer of each layout; the plain class writes nothing.
using TCriaEscritor = std::unique_ptr<TNFSeWClass> (*)(TNFSeW*);

template <class W> std::unique_ptr<TNFSeWClass> Cria(TNFSeW* owner) { return std::make_unique<W>(owner); }

struct TEscritorLayout {
    TLayOutXML layout;
    TCriaEscritor cria;
};

constexpr TEscritorLayout kEscritores[] = {
    {TLayOutXML::loNone, Cria<TNFSeWClass>},
    {TLayOutXML::loABRASFv1, Cria<TNFSeW_ABRASFv1>},
    {TLayOutXML::loABRASFv2, Cria<TNFSeW_ABRASFv2>},
    {TLayOutXML::loEGoverneISS, Cria<TNFSeW_EGoverneISS>},
    {TLayOutXML::loEL, Cria<TNFSeW_EL>},
    {TLayOutXML::loEquiplano, Cria<TNFSeW_Equiplano>},
    {TLayOutXML::loInfisc, Cria<TNFSeW_Infisc>},
    {TLayOutXML::loISSDSF, Cria<TNFSeW_ISSDSF>},
    {TLayOutXML::loGoverna, Cria<TNFSeW_Governa>},
    {TLayOutXML::loSP, Cria<TNFSeW_SP>},
    {TLayOutXML::loCONAM, Cria<TNFSeW_CONAM>},
    {TLayOutXML::loAgili, Cria<TNFSeW_Agili>},
    {TLayOutXML::loSMARAPD, Cria<TNFSeW_SMARAPD>},
    {TLayOutXML::loIPM, Cria<TNFSeW_IPM>},
    {TLayOutXML::loGiap, Cria<TNFSeW_Giap>},
    {TLayOutXML::loAssessorPublico, Cria<TNFSeW_AssesorPublico>},
    {TLayOutXML::loSigIss, Cria<TNFSeWClass>},
    {TLayOutXML::loElotech, Cria<TNFSeWClass>},
    {TLayOutXML::loWebFisco, Cria<TNFSeW_WebFisco>},
    {TLayOutXML::loLencois, Cria<TNFSeW_Lencois>},
};

} // namespace

std::unique_ptr<TNFSeWClass> CriaEscritor(TLayOutXML layout, TNFSeW* owner)
{
    for (const auto& e : kEscritores) {
        if (e.layout == layout) return e.cria(owner);
    }
    return Cria<TNFSeWClass>(owner);
}

} // namespace nfse
