# Unity builds (-DCMAKE_UNITY_BUILD=ON, as CI configures every build): each library and test program compiles its
# sources in batches of one translation unit, so the heavy view and test headers are parsed once per batch instead
# of once per file. Files of one target then share their anonymous namespaces: a file listed here defines a name
# that a neighbour defines too, and compiles on its own. Renaming the clashing helper lets it join its batch again.
set(VESK_UNITY_ALONE
  platform/ui/Stack.cpp
  VeskSDK/ui/charts/CashflowChart.cpp
  VeskSDK/ui/charts/PieChart.cpp
  VeskSDK/ui/controls/VeskMonthYearPicker.cpp
  VeskSDK/features/goal_editor/GoalPlanImpl.cpp
  VeskSDK/features/goal_editor/GoalTypeEditor.cpp
  VeskSDK/features/goals/GoalsViewModel.cpp
  VeskSDK/features/insights/BrandTrendsViewImpl.cpp
  VeskSDK/features/savings/SavingsOverviewImpl.cpp
  VeskSDK/features/savings/SetupSavingsImpl.cpp
)
set(VESK_UNITY_ALONE_TESTS
  platform/foundation/date_formatter_test.cpp
  platform/foundation/image_test.cpp
  platform/foundation/keyed_unarchiver_test.cpp
  platform/ui/ViewState_test.cpp
  VeskSDK/features/goals/goals_gallery_test.cpp
  VeskSDK/features/goals/goals_view_model_test.cpp
  VeskSDK/features/insights/insights_screens_test.cpp
  VeskSDK/features/insights/insights_view_models_test.cpp
  VeskSDK/features/insights/spending_gallery_test.cpp
  VeskSDK/features/transactions/transaction_list_gallery_test.cpp
  VeskSDK/ui/controls/month_year_picker_test.cpp
  VeskSDK/ui/controls/period_header_test.cpp
  VeskSDK/ui/input/tag_field_test.cpp
)
list(TRANSFORM VESK_UNITY_ALONE PREPEND ${PROJECT_SOURCE_DIR}/)
set_source_files_properties(${VESK_UNITY_ALONE} DIRECTORY ${PROJECT_SOURCE_DIR}
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
if(VESK_BUILD_TESTS)
  list(TRANSFORM VESK_UNITY_ALONE_TESTS PREPEND ${PROJECT_SOURCE_DIR}/tests/)
  set_source_files_properties(${VESK_UNITY_ALONE_TESTS} DIRECTORY ${PROJECT_SOURCE_DIR}/tests
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endif()
