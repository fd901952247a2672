#pragma once

#include <QRandomGenerator>
#include <QString>

// Invented Sri Lankan mobile numbers of every network, in the shares the
// networks have; a few in the international form.
class SampleNumbers
{
public:
    static QString randomNumber(QRandomGenerator& rng);
};
