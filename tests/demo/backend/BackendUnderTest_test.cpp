// The sample back end's sources, compiled into this test program. Test programs link only the kit and the test
// support library, and the back end's own library is built only with the demo; including the sources keeps these
// tests building in every configuration. A new source file of demo/backend/ is added here too.

#include "demo/backend/BodyReading.cpp"
#include "demo/backend/QueryParameters.cpp"
#include "demo/backend/SampleBackend.cpp"
#include "demo/backend/SampleCalendar.cpp"
#include "demo/backend/SampleData.cpp"
#include "demo/backend/SampleGoals.cpp"
#include "demo/backend/SampleImages.cpp"
#include "demo/backend/SampleStore.cpp"
