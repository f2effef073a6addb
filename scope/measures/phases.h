#pragma once
// Phases between channels: equal periods, relative phases.

// True when |perP - perPRef| is below tolerance × perPRef.
bool PeriodesEgales(double perP, double perPRef, double tolerance);

// phaseAbs - phaseAbsRef (both in [0, 2π)) brought into [-π, π] by adding or subtracting 2π.
double PhaseRelative(double phaseAbs, double phaseAbsRef);

// The number of periods of the reference observed in the spectrum mode, which divides the
// tolerance of equal periods: A = nbPts/perPRef when A < 5; else B = (tFin - tDeb)/dt/perPRef when
// B >= 15; else the smaller of A and 2B.
double PeriodesObserveesSpectre(double nbPts, double perPRef, double tDeb, double tFin, double dt);
